// The pause of a level: the window losing the focus stops game time and shows the panel,
// the panel stays until the child goes on, and the back key still leaves for the map.
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "tests/Game/SceneTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
using Infrastructure::Mobile::ApplicationLifecycle;

class PausePanelTest : public Tests::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::Input::Install();
        Engine::Input::SetScreenSize({1920, 1080});
        Game::RegisterLoadingScene();
        Game::RegisterLevelListScene();
        Game::RegisterLevelScenes();
        // The map's place in the flow, taken here by the level list.
        Engine::SceneManager::Register(Game::MapSceneName, Game::BuildLevelListScene);
    }
    static Engine::SceneObject* Panel() { return Find("PauseCanvas/PausePanel/Content"); }
    static Engine::SceneObject* IntroContinue() { return Find("LevelCanvas/Stages/Intro/ContinueButton"); }
    static bool Paused() {
        const auto assets = Game::GameAssets::Get();
        return assets.applicationState->Value() == assets.pausedState;
    }

    Engine::EventSystem events;
};

TEST_F(PausePanelTest, TheLevelStandsStillUntilTheChildGoesOn) {
    Load("Level1.2");
    app.RunFor(0.2);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->ActiveSelf()) << "the panel shows while the level plays";
    ApplicationLifecycle::NotifyFocus(false);
    app.RunFrame();
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    // The story's button comes after 1.5 s of the story: not while it stands still.
    ApplicationLifecycle::NotifyFocus(true);
    app.RunFor(5.0);
    EXPECT_TRUE(Panel()->ActiveSelf());
    EXPECT_TRUE(Paused()) << "the focus coming back went on by itself";
    ASSERT_NE(IntroContinue(), nullptr);
    EXPECT_FALSE(IntroContinue()->ActiveInHierarchy()) << "the story went on during the pause";

    Engine::Input::InjectKey(Engine::Key::Enter);
    app.RunFrame();
    EXPECT_FALSE(Paused());
    EXPECT_EQ(Game::GameAssets::Get().applicationState->Value(), Game::GameAssets::Get().runningState);
    EXPECT_GT(Engine::Time::TimeScale(), 0.0f);
    ASSERT_TRUE(app.RunUntil([] { return !Panel()->ActiveSelf(); }, 1.0)) << "the panel stayed after Continue";
    EXPECT_TRUE(app.RunUntil([] { return IntroContinue()->ActiveInHierarchy(); }, 10.0)) << "the story did not go on";
}

TEST_F(PausePanelTest, TheBackKeyInThePauseLeavesForTheMapAtNormalSpeed) {
    Load("Level1.2");
    app.RunFor(0.2);
    Engine::Input::InjectKey(Engine::Key::Pause);
    app.RunFor(0.5);
    ASSERT_TRUE(Paused());
    Engine::Input::InjectKey(Engine::Key::Escape);
    ASSERT_TRUE(ReachesScene(Game::MapSceneName));
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// A pause that the last scene left behind (the focus lost while it closed) is no pause of
// the new level: it starts running, its panel hidden from the first frame.
TEST_F(PausePanelTest, ALevelStartsRunningWhateverTheLastSceneLeft) {
    const auto assets = Game::GameAssets::Get();
    assets.applicationState->SetState(assets.pausedState);
    Load("Level1.2");
    app.RunFrame();
    EXPECT_EQ(assets.applicationState->Value(), assets.runningState);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_GT(Engine::Time::TimeScale(), 0.0f);
}

} // namespace
