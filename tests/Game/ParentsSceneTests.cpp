// The parents' section in the languages written from the right: a switch to Arabic turns
// the section round at once, and Arabic readers find their choice of digits there.
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Player/GameState.h"
#include "ScreenTour.h"

#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;
using Multiplication::App::Player::GameNumbersFormat;
using Multiplication::App::Player::GameState;

class ParentsSceneTest : public ::testing::Test {
  protected:
    ParentsSceneTest() { tour.Load(Game::ParentsSceneName, 0.5); }
    ~ParentsSceneTest() override { Engine::LocalizationSettings::Reset(); }

    float CentreX(const std::string& path) const {
        return tour.Find(path)->GetComponent<Engine::RectTransform>()->CanvasCenter().x;
    }
    bool Shown(const std::string& path) const {
        auto* object = tour.Find(path);
        return object && object->ActiveInHierarchy();
    }
    void SwitchTo(const char* code) {
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(code));
        tour.app.RunFrames(2);
    }

    mutable ScreenTour tour;
};

TEST_F(ParentsSceneTest, ASwitchToArabicTurnsTheSectionRoundAtOnceAndBack) {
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
    ASSERT_TRUE(Shown(button));
    EXPECT_TRUE(Shown(button + "/Faces/Western"));
    EXPECT_FALSE(Shown(button + "/Faces/Eastern"));
    tour.Tap(button);
    tour.app.RunFrames(2);
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::EastArabic);
    EXPECT_TRUE(Shown(button + "/Faces/Eastern")) << "the face shows the digits in use";
    EXPECT_FALSE(Shown(button + "/Faces/Western"));
    SwitchTo("he");
    EXPECT_FALSE(Shown(button));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
}

} // namespace
