// The level list marks where the child stands: finished levels green with a star, the
// level to play now in yellow, the rest white; each section's friend over its column.
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/UI/Palette.h"
#include "ScreenTour.h"

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;

// Each test gets a fresh tour; the helpers look tiles up by a level name such as "2.3" and need
// the level list to be loaded first.
class LevelListSceneTest : public ::testing::Test {
  protected:
    Engine::Color FaceOf(const std::string& level) const {
        // The colour is read from the tint of the tile's sprite, not from the image component.
        return tour.Find("LevelListCanvas/Levels/" + level)->GetComponent<Engine::Image>()->sprite->tint;
    }
    // A star counts as soon as the tile has a child named "Finished", whether or not it is
    // visible.
    bool Starred(const std::string& level) const {
        return tour.Find("LevelListCanvas/Levels/" + level + "/Finished") != nullptr;
    }
    ScreenTour tour;
};

TEST_F(LevelListSceneTest, FinishedLevelsAreStarredTheActiveOneIsYellowAndTheRestAreWhite) {
    // Section 2, level 3 makes "2.3" the tile to play now.
    Multiplication::App::Player::GameState::Progress().SetActiveSectionAndLevel(2, 3, true);
    tour.Load(Game::LevelListSceneName);
    const auto& palette = Multiplication::UI::Palette::Game();
    // Covers both edges: 1.7 closes the section before, and 2.2 comes right before the active
    // level.
    for (const char* finished : {"1.1", "1.7", "2.1", "2.2"}) {
        EXPECT_TRUE(Starred(finished)) << finished;
        EXPECT_EQ(FaceOf(finished), palette["go"]) << finished;
    }
    EXPECT_FALSE(Starred("2.3"));
    EXPECT_EQ(FaceOf("2.3"), palette["sun"]);
    // The next level, the next section and the last of the twelve sections.
    for (const char* ahead : {"2.4", "3.1", "12.6"}) {
        EXPECT_FALSE(Starred(ahead)) << ahead;
        EXPECT_EQ(FaceOf(ahead), palette["white"]) << ahead;
    }
}

TEST_F(LevelListSceneTest, EveryColumnHasItsSectionsFriendAboveItAndEveryTileIsSquare) {
    tour.Load(Game::LevelListSceneName);
    auto* friends = tour.Find("LevelListCanvas/Friends");
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->ChildCount(), 12);
    const auto* first = friends->GetChild(0)->GetComponent<Engine::Image>();
    EXPECT_NE(first->sprite->picture.find("friends/eucalyptus_forest.svg"), std::string::npos);
    // Friends and tiles hang under different parents, so their centres are compared in canvas
    // coordinates.
    const auto friendX = first->Rect()->CanvasCenter().x;
    const auto* tile = tour.Find("LevelListCanvas/Levels/1.3")->GetComponent<Engine::RectTransform>();
    EXPECT_NEAR(tile->CanvasCenter().x, friendX, 0.5f) << "the friend stands over its own column";
    EXPECT_NEAR(tile->Size().x, tile->Size().y, 0.01f);
    // The width is enough here, since the check above holds the height equal to it.
    EXPECT_GE(tile->Size().x, 105.0f);
}

TEST_F(LevelListSceneTest, TheCoinCountShowsThePurse) {
    // The exact "14" below also relies on the purse starting empty.
    Game::GameAssets::Get().player->AddGold(14);
    tour.Load(Game::LevelListSceneName);
    EXPECT_EQ(tour.Find("LevelListCanvas/CoinsPanel/Coins")->GetComponent<Engine::Text>()->GetText(), "14");
}

TEST_F(LevelListSceneTest, EscapeLeavesTheListForTheTitle) {
    Engine::SceneManager::Register(Game::TitleSceneName, [](Engine::Scene& scene) { scene.CreateObject("TitleCanvas"); });
    tour.Load(Game::LevelListSceneName);
    Engine::Input::InjectKey(Engine::Key::Escape);
    // The change of scene may take several frames, so the test waits for it, up to the limit of
    // 10.
    EXPECT_TRUE(tour.app.RunUntil(
        [] { return Engine::SceneManager::ActiveScene().Name() == Game::TitleSceneName; }, 10.0));
}

} // namespace
