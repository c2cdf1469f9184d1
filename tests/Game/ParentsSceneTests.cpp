// The parents' section: its sound and music switches say their state in words, not by
// colour alone, in the player's language.
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "tests/Game/DialogScreens.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine;

// The texts a player sees on a switch, in alphabetical order.
std::vector<std::string> ShownOn(Engine::SceneObject& card) {
    std::vector<std::string> shown;
    for (auto* text : card.GetComponentsInChildren<Engine::Text>(false))
        if (!text->GetText().empty()) shown.push_back(text->GetText());
    std::sort(shown.begin(), shown.end());
    return shown;
}
std::vector<std::string> Sorted(std::vector<std::string> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

TEST(ParentsSceneTest, TheSoundAndMusicSwitchesSayWhetherTheyAreOnOrOff) {
    Game::Testing::ScreenTour tour;
    Game::Testing::Parents(tour);
    for (const char* path : {"ParentsCanvas/GamePanel/SoundSwitch", "ParentsCanvas/GamePanel/MusicSwitch"}) {
        SCOPED_TRACE(path);
        auto* card = tour.Find(path);
        ASSERT_NE(card, nullptr);
        auto* toggle = card->GetComponent<Engine::Toggle>();
        const std::string name = path == std::string("ParentsCanvas/GamePanel/SoundSwitch") ? "Sounds" : "Music";
        ASSERT_TRUE(toggle->IsOn()) << "on at the first start";
        EXPECT_EQ(ShownOn(*card), Sorted({name, "On"}));
        toggle->SetIsOn(false);
        tour.app.RunFrame();
        EXPECT_EQ(ShownOn(*card), Sorted({name, "Off"}));
        toggle->SetIsOn(true);
        tour.app.RunFrame();
    }
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("de"));
    tour.app.RunFrame();
    EXPECT_EQ(ShownOn(*tour.Find("ParentsCanvas/GamePanel/SoundSwitch")),
              Sorted({"An", "Töne"}));
    Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale("en"));
}

} // namespace
