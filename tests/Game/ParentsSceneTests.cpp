// The parents' section: its sound and music switches say their state in words, not by
// colour alone; in the languages written from the right a switch to Arabic turns the
// section round at once, and Arabic readers find their choice of digits there.
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Player/GameState.h"
#include "ScreenTour.h"
#include "tests/Game/DialogScreens.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
using Multiplication::App::Player::GameNumbersFormat;
using Multiplication::App::Player::GameState;

// Loads the section in the constructor, so each test body starts on a loaded scene. The locale is
// static and would carry over into later tests, so the destructor resets it; its body runs while
// the tour still exists.
class ParentsSceneTest : public ::testing::Test {
  protected:
    ParentsSceneTest() { tour.Load(Game::ParentsSceneName, 0.5); }
    ~ParentsSceneTest() override { Engine::LocalizationSettings::Reset(); }

    // Measured from the middle of the canvas: negative is left, positive is right. The path must
    // exist, as the result of Find is used unchecked.
    float CentreX(const std::string& path) const {
        return tour.Find(path)->GetComponent<Engine::RectTransform>()->CanvasCenter().x;
    }
    // A missing object counts as not shown, so a false result alone does not prove that the path
    // is right.
    bool Shown(const std::string& path) const {
        auto* object = tour.Find(path);
        return object && object->ActiveInHierarchy();
    }
    // Runs two frames so that callers read the section after it has taken up the new language.
    void SwitchTo(const char* code) {
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(code));
        tour.app.RunFrames(2);
    }

    // Mutable so that the const helpers above can search through it.
    mutable ScreenTour tour;
};

TEST_F(ParentsSceneTest, ASwitchToArabicTurnsTheSectionRoundAtOnceAndBack) {
    // The starting sides are asserted first; without them the checks after the switch would not
    // show that anything moved.
    ASSERT_LT(CentreX("ParentsCanvas/GamePanel"), 0.0f);
    ASSERT_LT(CentreX("ParentsCanvas/BackButton"), -700.0f);
    SwitchTo("ar");
    EXPECT_GT(CentreX("ParentsCanvas/GamePanel"), 0.0f) << "the game's settings come first, on the right";
    EXPECT_LT(CentreX("ParentsCanvas/HelpPanel"), 0.0f);
    EXPECT_GT(CentreX("ParentsCanvas/BackButton"), 700.0f);
    SwitchTo("en");
    EXPECT_LT(CentreX("ParentsCanvas/GamePanel"), 0.0f);
    EXPECT_LT(CentreX("ParentsCanvas/BackButton"), -700.0f);
}

TEST_F(ParentsSceneTest, ArabicReadersSwitchTheirDigitsHereAndOtherLanguagesHaveNoSuchChoice) {
    const std::string button = "ParentsCanvas/GamePanel/Digits/Arabic/DigitsButton";
    tour.app.RunFrames(2);
    EXPECT_FALSE(Shown(button));
    SwitchTo("ar");
    // Also proves that the path names a real object, which the EXPECT_FALSE before it cannot.
    ASSERT_TRUE(Shown(button));
    EXPECT_TRUE(Shown(button + "/Faces/Western"));
    EXPECT_FALSE(Shown(button + "/Faces/Eastern"));
    tour.Tap(button);
    tour.app.RunFrames(2);
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::EastArabic);
    EXPECT_TRUE(Shown(button + "/Faces/Eastern")) << "the face shows the digits in use";
    EXPECT_FALSE(Shown(button + "/Faces/Western"));
    // Hebrew is written from the right too, yet offers no choice of digits. The format goes back
    // to Normal although the tap had set EastArabic.
    SwitchTo("he");
    EXPECT_FALSE(Shown(button));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
}

// The texts a player sees on a switch, in alphabetical order.
std::vector<std::string> ShownOn(Engine::SceneObject& card) {
    std::vector<std::string> shown;
    for (auto* text : card.GetComponentsInChildren<Engine::Text>(false))
        if (!text->GetText().empty()) shown.push_back(text->GetText());
    std::sort(shown.begin(), shown.end());
    return shown;
}
// Puts expected texts in the order ShownOn returns, so a check does not depend on the order of
// objects in the card: {"Sounds", "On"} becomes {"On", "Sounds"}.
std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(ParentsSwitchesTest, SayWhetherTheyAreOnOrOff) {
    Game::Testing::ScreenTour tour;
    Game::Testing::Parents(tour);
    for (const char* path : {"ParentsCanvas/GamePanel/SoundSwitch", "ParentsCanvas/GamePanel/MusicSwitch"}) {
        SCOPED_TRACE(path);
        auto* card = tour.Find(path);
        ASSERT_NE(card, nullptr);
        auto* toggle = card->GetComponent<Engine::Toggle>();
        // The std::string makes == compare characters; two const char* would compare addresses.
        const std::string name = path == std::string("ParentsCanvas/GamePanel/SoundSwitch") ? "Sounds" : "Music";
        ASSERT_TRUE(toggle->IsOn()) << "on at the first start";
        EXPECT_EQ(ShownOn(*card), Sorted({name, "On"}));
        toggle->SetIsOn(false);
        tour.app.RunFrame();
        EXPECT_EQ(ShownOn(*card), Sorted({name, "Off"}));
        // Back on, because the German check below expects the sound switch to say "An".
        toggle->SetIsOn(true);
        tour.app.RunFrame();
    }
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("de"));
    tour.app.RunFrame();
    EXPECT_EQ(ShownOn(*tour.Find("ParentsCanvas/GamePanel/SoundSwitch")),
              Sorted({"An", "Töne"}));
    // This test has no fixture to reset the locale, so it sets English again itself.
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
}

} // namespace
