/*
 * Drives scene loads frame by frame and checks the path through the loading scene, the progress
 * shown there, and the challenge that stands before protected scenes. SceneLoaderAssetTest starts
 * in Title and records progress and active scene after each frame, and ProtectedSceneLoaderTest
 * wraps the same loader and answers the challenge from the test. Loads are tasks that move on only
 * while the application runs frames, so a test starts one, runs frames and then looks at the
 * result. The last tests cover the load button and scene names without a real load.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneGuard.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneLoaderAsset.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoaderAsset.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <optional>
#include <vector>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::Scenes;

class SceneLoaderAssetTest : public SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        progress = std::make_shared<Infrastructure::Variables::GlobalFloatVariable>();
        loader = std::make_shared<SceneLoaderAsset>();
        loader->sceneLoadingScene = "Scenes/LoadingProgressScene.scene";
        loader->progress = progress;
        // RecordLoad() takes "Title" as the sign that the loading scene is not active yet, so the
        // tests that use it have to start from here.
        LoadDirectly("Title");
    }

    // One frame of the loader's loop as seen after the frame: the progress shown and the
    // active scene.
    struct Frame {
        float progress;
        std::string activeScene;
    };

    // Runs a load of the target to its end, recording every frame after the loading scene
    // became active.
    std::vector<Frame> RecordLoad(const std::string& target) {
        auto task = loader->LoadScene(target);
        std::vector<Frame> frames;
        // The limit of 600 frames, 10 s at 60 frames per second, keeps a load that never ends from
        // hanging the test. The check after the loop then reports it.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) {
            app.RunFrame();
            if (ActiveSceneName() != "Title") frames.push_back({progress->Value(), ActiveSceneName()});
        }
        // EXPECT is needed here because GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns one.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return frames;
    }

    std::shared_ptr<Infrastructure::Variables::GlobalFloatVariable> progress;
    std::shared_ptr<SceneLoaderAsset> loader;
};

TEST_F(SceneLoaderAssetTest, EstimateGrowsByEverLargerStepsAndReachesOneOnTheSeventhFrame) {
    const auto frames = RecordLoad("Map");
    // Frame k of the loop adds k/30 to the estimate: 1/30, 3/30, 6/30, 10/30, 15/30, 21/30 = 0.7,
    // 28/30 = 0.933 (past 0.9: the bar shows 1). The target is built during the first frame,
    // so that frame still shows the load's own progress of 0.
    std::vector<float> shown;
    // Every frame below 1 is kept, even when it repeats the value before it, because the two
    // leading zeros are separate frames. Once the bar shows 1, repeats are dropped, so the list
    // ends with a single 1.
    for (const auto& frame : frames)
        if (frame.activeScene == "LoadingProgressScene" &&
            (shown.empty() || frame.progress != shown.back() || frame.progress < 1))
            shown.push_back(frame.progress);
    // Stops the test here if fewer frames were kept, since the loop below indexes shown by the
    // length of expected.
    ASSERT_GE(shown.size(), 8u);
    // shown[0] is the frame in which the loading scene became active, before the loop.
    const std::vector<float> expected{0.0f, 0.0f, 0.1f, 0.2f, 10.0f / 30, 0.5f, 0.7f, 1.0f};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(shown[i], expected[i], 1e-4) << "frame " << i;
    EXPECT_EQ(frames.back().activeScene, "Map");
}

TEST_F(SceneLoaderAssetTest, ProgressShowsOneForAFrameBeforeTheTargetIsActivated) {
    const auto frames = RecordLoad("Map");
    std::optional<std::size_t> firstOne;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].progress >= 1.0f) {
            firstOne = i;
            break;
        }
        // Up to the first 1 the bar may not pass 0.9 and the target may not be active, so a jump
        // from 0.7 to 1 is fine but a shown 0.933 is not.
        EXPECT_LE(frames[i].progress, 0.9f) << "frame " << i;
        EXPECT_EQ(frames[i].activeScene, "LoadingProgressScene") << "frame " << i;
    }
    ASSERT_TRUE(firstOne.has_value());
    EXPECT_EQ(frames[*firstOne].activeScene, "LoadingProgressScene");
    // The next check reads the following frame, so there has to be one. It pins the gap to exactly
    // one frame: the full bar in one, Map in the next.
    ASSERT_GT(frames.size(), *firstOne + 1);
    EXPECT_EQ(frames[*firstOne + 1].activeScene, "Map");
}

TEST_F(SceneLoaderAssetTest, LongerMinimumDurationKeepsTheLoadingSceneLonger) {
    loader->minimumDurationInSeconds = 2.0f;
    const auto frames = RecordLoad("Map");
    int loadingFrames = 0;
    // The comparison adds 1 for each matching frame. That includes the frame in which the loading
    // scene became active, before the loop adds its first step.
    for (const auto& frame : frames)
        loadingFrames += frame.activeScene == "LoadingProgressScene";
    // Steps of k/120 reach 0.9 once k(k+1)/240 >= 0.9, at k = 14.
    EXPECT_GE(loadingFrames, 15);
    EXPECT_EQ(frames.back().activeScene, "Map");
}

TEST_F(SceneLoaderAssetTest, ReloadGoesThroughTheLoadingSceneBackToTheActiveScene) {
    LoadDirectly("Map");
    // Marks this copy of Map. The scene name is the same before and after the reload, so only the
    // missing object shows that the scene was built again.
    Engine::SceneManager::ActiveScene().CreateObject("LeftBehind");
    auto task = loader->ReloadCurrentScene();
    bool sawLoading = false;
    ASSERT_TRUE(app.RunUntil(
        [&] {
            // The condition is tested repeatedly while frames run, and the flag keeps its value
            // once set, because the loading scene is gone again by the time the task completes.
            sawLoading = sawLoading || ActiveSceneName() == "LoadingProgressScene";
            return task.IsCompleted();
        },
        5.0));
    EXPECT_TRUE(sawLoading);
    EXPECT_EQ(ActiveSceneName(), "Map");
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Find("LeftBehind"), nullptr); // a fresh copy
}

// A guard whose challenge the test answers.
class ScriptedGuard : public ProtectedSceneGuard {
  public:
    Engine::Task<bool> ChallengeUser(std::string context) override {
        // Noted before the wait, so a test can check the context while the challenge is still
        // open. The coroutine then stays suspended until the test completes or cancels the answer.
        contexts.push_back(context);
        co_return co_await answer;
    }
    // Static because the loader creates the guard from a template and removes it afterwards, so
    // the record has to outlive the instance. It also outlives a test, which is why SetUp() clears
    // it.
    static inline std::vector<std::string> contexts;
    Engine::CompletionSource<bool> answer;
};

class ProtectedSceneLoaderTest : public SceneLoaderAssetTest {
  protected:
    void SetUp() override {
        SceneLoaderAssetTest::SetUp();
        ScriptedGuard::contexts.clear();
        protectedLoader = std::make_shared<ProtectedSceneLoaderAsset>();
        protectedLoader->loader = loader;
        // Guard() looks for the path "ProtectedSceneGuard/Gate", so the child name given here and
        // the one in that path have to stay the same.
        protectedLoader->protectedSceneGuardTemplate = [](Engine::SceneObject& root) {
            root.CreateChild("Gate").AddComponent<ScriptedGuard>();
        };
    }
    // Returns null while no guard is present, so tests assert on it before they use the answer.
    [[nodiscard]] static ScriptedGuard* Guard() {
        auto* object = Engine::SceneManager::ActiveScene().Find("ProtectedSceneGuard/Gate");
        return object ? object->GetComponent<ScriptedGuard>() : nullptr;
    }
    std::shared_ptr<ProtectedSceneLoaderAsset> protectedLoader;
};

TEST_F(ProtectedSceneLoaderTest, PassedChallengeLoadsTheTargetNamingItAsContext) {
    auto task = protectedLoader->LoadScene("Scenes/Parents.scene");
    // The guard is looked up after one frame, and by then it has to be in the scene and its
    // challenge begun.
    app.RunFrame();
    ASSERT_NE(Guard(), nullptr);
    EXPECT_EQ(ScriptedGuard::contexts, std::vector<std::string>{"Parents"});
    Guard()->answer.TrySetResult(true);
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 5.0));
    // Throws if the load failed. IsCompleted() alone is also true for a task that ended with an
    // error.
    task.Result();
    EXPECT_EQ(ActiveSceneName(), "Parents");
}

TEST_F(ProtectedSceneLoaderTest, FailedChallengeLeavesTheSceneAndNoGuardBehind) {
    // A reloaded Title would have the same name, so the address is kept to show that the scene was
    // not replaced.
    const auto* before = &Engine::SceneManager::ActiveScene();
    auto task = protectedLoader->LoadScene("Scenes/Parents.scene");
    app.RunFrame();
    ASSERT_NE(Guard(), nullptr);
    Guard()->answer.TrySetResult(false);
    app.RunFrames(3);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(&Engine::SceneManager::ActiveScene(), before);
    EXPECT_EQ(ActiveSceneName(), "Title");
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Find("ProtectedSceneGuard"), nullptr);
}

TEST_F(ProtectedSceneLoaderTest, DismissedChallengeCountsAsFailed) {
    auto task = protectedLoader->LoadScene("Scenes/Parents.scene");
    app.RunFrame();
    ASSERT_NE(Guard(), nullptr);
    // Cancelling ends the wait in ChallengeUser() with an exception instead of false. The loader
    // has to turn that into a refusal, so its own task still completes successfully and the guard
    // is removed.
    Guard()->answer.TrySetCanceled();
    app.RunFrames(3);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(ActiveSceneName(), "Title");
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Find("ProtectedSceneGuard"), nullptr);
}

TEST_F(ProtectedSceneLoaderTest, ReloadAsksNoChallenge) {
    auto task = protectedLoader->ReloadCurrentScene();
    ASSERT_TRUE(app.RunUntil([&] { return task.IsCompleted(); }, 5.0));
    EXPECT_TRUE(ScriptedGuard::contexts.empty());
    EXPECT_EQ(ActiveSceneName(), "Title");
}

// A loader that only records what it was asked.
class RecordingLoader : public SceneLoader {
  public:
    // Records without waiting for anything, because the button test reads the list directly after
    // Press() and runs no frame in between.
    Engine::Task<void> LoadScene(SceneReference reference) override {
        loads.push_back(reference.path);
        co_return;
    }
    Engine::Task<void> ReloadCurrentScene() override { co_return; }
    std::vector<std::string> loads;
};

TEST_F(SceneTestWorld, LoadSceneButtonUsesTheButtonOnItsObjectWhenNoneIsSet) {
    auto recording = std::make_shared<RecordingLoader>();
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    auto& button = Engine::Ui::CreateButton(canvas, "Play", "Play", {0, 0}, {200, 100});
    auto& loadButton = button.GetSceneObject().AddComponent<LoadSceneButton>();
    loadButton.sceneLoader = recording;
    loadButton.sceneToLoad = "Scenes/Map.scene";
    // The button field was left unset, so the component needs this frame to find the button on its
    // own object and listen to it before the first press.
    app.RunFrame();
    button.Press();
    // The second press has to load again: the button component does not lock itself after one use.
    button.Press();
    EXPECT_EQ(recording->loads, (std::vector<std::string>{"Scenes/Map.scene", "Scenes/Map.scene"}));
}

TEST(SceneReferenceTest, FileNameDropsFolderAndExtension) {
    EXPECT_EQ(SceneReference("Scenes/Parents/ParentsSection.scene").FileName(), "ParentsSection");
    // A name with neither folder nor extension comes back unchanged, so short names and full paths
    // can be compared by file name.
    EXPECT_EQ(SceneReference("Map").FileName(), "Map");
}

} // namespace
} // namespace Hollowpine::Tests
