// The map's development tools, built as a development build shows them: the coins are
// set to the number typed in, and the jump plays the levels before the chosen one (every
// task answered rightly) and makes it the active level, forward or back.
#include "Engine/Core/SceneManager.h"
#include "Engine/Render/Image.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/MapDevelopmentTools.h"
#include "Multiplication/App/Map/GameProgressSection.h"
#include "ScreenReadability.h"
#include "ScreenTour.h"

#include <cstdlib>

namespace {

using namespace Hollowpine;
using Multiplication::App::Map::GameProgressSection;
using Multiplication::App::Player::GameState;

// Shows the tools on a canvas of their own, in a small scene registered by name, so that no map
// has to be built. The constructor checks that the strip starts hidden and then opens it, so every
// test body begins with open tools.
class MapDevelopmentToolsTest : public ::testing::Test {
  protected:
    MapDevelopmentToolsTest() {
        Engine::SceneManager::Register("MapTools", [](Engine::Scene& scene) {
            Game::BuildMapDevelopmentTools(Engine::Ui::CreateCanvas("ToolsCanvas", &scene));
        });
        tour.Load("MapTools", 0.2);
        // The tools hide behind their button until it is tapped twice in a row.
        EXPECT_FALSE(tour.Find("ToolsCanvas/DevelopmentTools/Strip")->ActiveSelf());
        DoubleTap();
    }
    // The second tap follows two frames after the first, so the two count as a pair. The wait
    // afterwards outlasts DoubleTapSeconds, so a later tap starts a new count instead of joining
    // this one.
    void DoubleTap() {
        tour.Tap("ToolsCanvas/DevelopmentTools/ToolsButton");
        tour.app.RunFrames(2);
        tour.Tap("ToolsCanvas/DevelopmentTools/ToolsButton");
        tour.app.RunFor(Game::DoubleTapSeconds + 0.1);
    }
    // The path is relative to the strip. Both the object and the component must exist, because the
    // results are dereferenced without a check.
    template <class T> T& Part(const std::string& path) const {
        return *tour.Find("ToolsCanvas/DevelopmentTools/Strip/" + path)->GetComponent<T>();
    }
    Game::Testing::ScreenTour tour;
};

TEST_F(MapDevelopmentToolsTest, ADoubleTapClosesThemAndASingleTapDoesNothing) {
    auto* strip = tour.Find("ToolsCanvas/DevelopmentTools/Strip");
    ASSERT_TRUE(strip->ActiveSelf());
    DoubleTap();
    EXPECT_FALSE(strip->ActiveSelf());
    tour.Tap("ToolsCanvas/DevelopmentTools/ToolsButton");
    // The wait is longer than the double tap's window, so a strip that opened late on a single tap
    // would be caught too.
    tour.app.RunFor(Game::DoubleTapSeconds + 0.5);
    EXPECT_FALSE(strip->ActiveSelf()) << "one tap";
}

TEST_F(MapDevelopmentToolsTest, TheToolsAreReadableAndFitAFinger) {
    const auto report = Game::Testing::CheckReadability("map-development-tools", tour.scene);
    for (const auto& problem : report.problems)
        ADD_FAILURE() << problem;
    // An empty problem list proves something only if texts were looked at, hence the count.
    EXPECT_GT(report.textsChecked, 0);
    // The picture is written only when the variable names a folder; an ordinary run leaves no file
    // behind.
    if (const char* folder = std::getenv("HP_SCREEN_PICTURES"); folder && *folder)
        Engine::SavePng(tour.renderer.ReadPixels(), std::string(folder) + "/map-development-tools-1920x1080.png");
}

TEST_F(MapDevelopmentToolsTest, TheCoinsFieldShowsThePurseAndSetsItToTheNumberTyped) {
    EXPECT_EQ(Part<Engine::InputField>("Coins/CoinsInput").GetText(), "0");
    Part<Engine::InputField>("Coins/CoinsInput").SetText("250");
    Part<Engine::Button>("Coins/SetCoinsButton").Press();
    EXPECT_EQ(Game::GameAssets::Get().player->Gold().Value(), 250);
    // What is not a number changes nothing and shows the purse again.
    Part<Engine::InputField>("Coins/CoinsInput").SetText("many");
    Part<Engine::Button>("Coins/SetCoinsButton").Press();
    EXPECT_EQ(Game::GameAssets::Get().player->Gold().Value(), 250);
    EXPECT_EQ(Part<Engine::InputField>("Coins/CoinsInput").GetText(), "250");
}

TEST_F(MapDevelopmentToolsTest, TheLevelChoiceLeavesOutTheClosingScenesOfTheFirstAndLastSection) {
    const auto configuration = GameState::SectionsConfiguration().Value();
    // Sections are counted from 0 here: 0, 1 and 11 are the first, second and twelfth.
    EXPECT_EQ(GameProgressSection::LevelOptionsFor(*configuration, 0), 6);
    EXPECT_EQ(GameProgressSection::LevelOptionsFor(*configuration, 1), 6);
    EXPECT_EQ(GameProgressSection::LevelOptionsFor(*configuration, 11), 5);
    EXPECT_EQ(Part<Engine::Dropdown>("Jump/SectionDropdown").Options().size(), 12u);
    auto& sections = Part<Engine::Dropdown>("Jump/SectionDropdown");
    // Choosing another section has to refill the level list, here with the five options of the
    // last one.
    sections.SetValue(11);
    EXPECT_EQ(Part<Engine::Dropdown>("Jump/LevelDropdown").Options().size(), 5u);
}

TEST_F(MapDevelopmentToolsTest, AJumpCountsTheLevelsBeforeAsPlayedAndMovesTheProgressEvenBack) {
    // Both arguments count from 0 while the progress counts from 1: (2, 3) makes level 4 of
    // section 3 active.
    GameProgressSection::ApplyProgress(2, 3);
    EXPECT_EQ(GameState::Progress().ActiveSectionId(), 3);
    EXPECT_EQ(GameState::Progress().ActiveLevelId(), 4);
    int answered = 0;
    for (const auto& item : GameState::Statistics()->Items())
        answered += item.NumberOfRealCorrectAnswers();
    EXPECT_GT(answered, 0) << "the levels before were answered rightly";
    // A jump back has to lower the progress as well: (0, 1) gives section 1, level 2, although
    // section 3 was reached before.
    GameProgressSection::ApplyProgress(0, 1);
    EXPECT_EQ(GameState::Progress().ActiveSectionId(), 1);
    EXPECT_EQ(GameState::Progress().ActiveLevelId(), 2);
}

} // namespace
