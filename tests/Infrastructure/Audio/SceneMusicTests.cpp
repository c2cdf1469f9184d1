/*
 * Loads small scenes in a running application and reads from the null backend's play records which
 * music they start, keep or fade out. Load carries a scene change through to its end, and the
 * fixture's helpers then look up the latest play of a clip. The number of plays matters as much as
 * what sounds, because a theme that goes on across scenes must not be started again.
 */
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Infrastructure/Audio/JingleOnStateEnter.h"
#include "Infrastructure/Audio/MusicPlayer.h"
#include "Infrastructure/Audio/SceneMusic.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "MusicTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Audio::Tests {
namespace {

// The game's shape: a list that opens with the title theme, a loading screen without
// music of its own, and a level with its theme.
class SceneMusicTest : public MusicTest {
  protected:
    // The base set-up comes first because it makes the application, the backend and the music
    // files that the scenes rely on.
    void SetUp() override {
        MusicTest::SetUp();
        Engine::SceneManager::Register(
            "List", [](Engine::Scene& scene) { SceneMusic::Add(scene.CreateObject("Canvas"), "theme_b", "theme_a"); });
        Engine::SceneManager::Register("Loading", [](Engine::Scene& scene) { scene.CreateObject("Screen"); });
        Engine::SceneManager::Register(
            "Level", [](Engine::Scene& scene) { SceneMusic::Add(scene.CreateObject("Canvas"), "theme_b"); });
    }
    // The wait is bounded, so a load that hangs fails the test. The two extra frames let the new
    // scene's objects run and ask for their music.
    void Load(const std::string& scene) {
        auto load = Engine::SceneManager::LoadSceneAsync(scene);
        ASSERT_TRUE(app->RunUntil([&load] { return load->IsDone(); }, 1.0));
        app->RunFrames(2);
    }
};

TEST_F(SceneMusicTest, TheOpeningThemePlaysOnlyBeforeAnyOther) {
    Load("List");
    EXPECT_TRUE(Playing("theme_a"));
    EXPECT_EQ(Started("theme_b"), nullptr);
    Load("Level");
    app->RunFor(MusicPlayer::FadeSeconds + 0.1);
    EXPECT_TRUE(Playing("theme_b"));
    Load("List");
    app->RunFor(MusicPlayer::FadeSeconds + 0.1);
    EXPECT_TRUE(Playing("theme_b"));
    // Three loads give two plays: theme_a for the first list and theme_b for the level. The second
    // list finds theme_b playing and starts nothing.
    EXPECT_EQ(backend->Played().size(), 2u) << "theme_b went on from the level to the list";
}

TEST_F(SceneMusicTest, ASceneWithoutMusicKeepsTheThemeThatPlays) {
    Load("List");
    // The voice is copied because the record belongs to the backend's list. It also pins this one
    // play, so a restart of the same theme would not pass for it.
    const auto voice = Started("theme_a")->voice;
    Load("Loading");
    app->RunFor(2.0);
    EXPECT_TRUE(backend->IsPlaying(voice));
    EXPECT_EQ(backend->Played().size(), 1u);
}

TEST_F(SceneMusicTest, TheMusicIsAskedForOnTheScenesFirstFrame) {
    auto& object = Engine::CreateObject("Canvas");
    // The object is switched off before the music is added, so the component gets no active frame
    // by accident.
    object.SetActive(false);
    SceneMusic::Add(object, "theme_a");
    app->RunFrames(3);
    EXPECT_TRUE(backend->Played().empty()) << "an inactive scene object plays nothing";
    object.SetActive(true);
    app->RunFrame();
    EXPECT_TRUE(Playing("theme_a"));
}

TEST_F(SceneMusicTest, AJinglePlaysWhenItsStateIsEntered) {
    auto& root = Engine::CreateObject("Stages");
    auto& machine = root.AddComponent<StateMachine>();
    auto& tasks = root.CreateChild("Tasks").AddComponent<State>();
    auto& final = root.CreateChild("Final");
    auto& finalState = final.AddComponent<State>();
    // The jingle sits on the same object as its state, and the machine starts in the other state,
    // so it stays silent at first.
    final.AddComponent<JingleOnStateEnter>().jingle = "jingle";
    machine.initialState = &tasks;
    MusicPlayer::Instance().PlayTheme("theme_a");
    app->RunFrames(2);
    EXPECT_EQ(Started("jingle"), nullptr);
    finalState.Set();
    // No frame runs between setting the state and this check, so the jingle has to start within
    // the call to Set.
    EXPECT_TRUE(Playing("jingle"));
    app->RunFor(MusicPlayer::JingleFadeSeconds + 0.05);
    EXPECT_FALSE(Playing("theme_a"));
}

} // namespace
} // namespace Hollowpine::Infrastructure::Audio::Tests
