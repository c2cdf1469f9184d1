/*
 * Checks how scenes registered by name are loaded over several frames, and what becomes of objects
 * and waiting tasks when the old scene is unloaded. The fixture registers "First" and "Second",
 * and the teardown tests add a "Teardown" scene whose component calls a hook from OnDisable or
 * OnDestroy. In the parameterised test a task starts waiting, a load of "Second" tears the stage
 * down, and the hook ends the wait in the middle of the unload. The task notes the frame and the
 * active scene when it goes on, which shows that its continuation was put off until the swap was
 * over.
 */
#include "Engine/Async/Async.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

using namespace Engine;

namespace {

// Lives outside the component so that the count can be read after the component is gone. SetUp
// resets it.
int destroyed = 0;
class CountsDestruction : public Component {
protected:
    void OnDestroy() override { ++destroyed; }
};

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyed = 0;
        // The builder fills the scene it is handed, not the active one, which during a load may
        // still be the old scene.
        SceneManager::Register("First", [](Scene& scene) { scene.CreateObject("FirstRoot").AddComponent<CountsDestruction>(); });
        SceneManager::Register("Second", [](Scene& scene) { scene.CreateObject("SecondRoot"); });
    }
    Application app;
};

TEST_F(SceneManagerTest, ProgressHoldsAtNinetyPercentUntilActivationIsAllowed) {
    auto load = SceneManager::LoadSceneAsync("First");
    // Set before any frame runs, so the load cannot activate the scene ahead of the checks.
    load->SetAllowSceneActivation(false);
    EXPECT_EQ(load->Progress(), 0.0f);
    app.RunFrames(5);
    // Five frames pass and progress still stops at 0.9. The remaining tenth belongs to activation,
    // which takes one more frame once allowed.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_NE(SceneManager::ActiveScene().Name(), "First");
    load->SetAllowSceneActivation(true);
    app.RunFrame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "First");
    // The path is made from the registered name, and LoadSceneAsync accepts either form.
    EXPECT_EQ(SceneManager::ActiveScene().Path(), "Scenes/First.scene");
}

TEST_F(SceneManagerTest, LoadDestroysOldSceneButKeepsPersistentObjects) {
    SceneManager::LoadSceneAsync("First");
    app.RunFrames(2);
    auto& keeper = CreateObject("Keeper");
    // The keeper is created while "First" is active and would be destroyed with it without this
    // mark.
    keeper.MarkPersistent();
    Ref<SceneObject> keeperRef = &keeper;
    std::string loadedName;
    auto listener = SceneManager::AddSceneLoadedListener([&](Scene& scene) { loadedName = scene.Name(); });
    SceneManager::LoadSceneAsync("Scenes/Second.scene");
    app.RunFrames(2);
    EXPECT_EQ(loadedName, "Second");
    // One destruction is that of the component on FirstRoot, so the old scene was torn down
    // exactly once.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(keeperRef);
    EXPECT_TRUE(keeperRef->ActiveInHierarchy());
    // The listener writes to a local string by reference, so it is removed before that string goes
    // out of scope.
    listener.Dispose();
}

// Lets waiting tasks go from its disable or destroy callback, as a timeline stopped
// there or a source cancelled there does.
class LetsGoOnTeardown : public Component {
public:
    // Both hooks may stay empty. They are tested before the call, because calling an empty
    // std::function throws.
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

protected:
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

// What a waiting task found when it went on.
struct Resumption {
    std::string activeScene;
    // -1 stands for a task that has not gone on yet.
    std::int64_t frame = -1;
    bool cancelled = false;
    Ref<SceneObject> spawned;
    // The new object goes to whichever scene is active at this moment, so its scene later tells
    // where the task resumed.
    void Note() {
        activeScene = SceneManager::ActiveScene().Name();
        frame = Time::FrameCount();
        spawned = &CreateObject("Spawned");
    }
};

// Holds references across the suspension: the source and the resumption have to outlive the task.
Task<void> AwaitSource(CompletionSource<>& source, Resumption& resumption) {
    co_await source;
    resumption.Note();
}

// Catches the cancellation and carries on, so the task ends successfully in this variant too and
// the test can check both in the same way.
Task<void> AwaitToken(CancellationToken token, Resumption& resumption) {
    try {
        // Far longer than the few frames of the test, so in practice it is the token that ends the
        // wait.
        co_await Delay(1000.0, token);
    } catch (const OperationCanceledException&) {
        resumption.cancelled = true;
    }
    resumption.Note();
}

struct TeardownCase {
    const char* name;
    bool inOnDestroy; // otherwise in OnDisable
    bool byCancellation; // otherwise by completing a source
};
void PrintTo(const TeardownCase& value, std::ostream* out) { *out << value.name; }

class SceneUnloadTest : public SceneManagerTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(SceneUnloadTest, TaskReleasedByATeardownCallbackGoesOnInTheNextUpdateWithTheNewSceneActive) {
    CompletionSource<> source;
    CancellationTokenSource cancellation;
    std::function<void()> letGo = [&] {
        if (GetParam().byCancellation) cancellation.Cancel();
        else source.TrySetResult();
    };
    SceneManager::Register("Teardown", [&](Scene& scene) {
        // The component gets its own copy of letGo, but the copy still refers to the source and
        // the cancellation of the test body.
        auto& component = scene.CreateObject("Stage").AddComponent<LetsGoOnTeardown>();
        (GetParam().inOnDestroy ? component.onDestroy : component.onDisable) = letGo;
    });
    SceneManager::LoadSceneAsync("Teardown");
    app.RunFrames(2);
    ASSERT_EQ(SceneManager::ActiveScene().Name(), "Teardown");
    Resumption resumption;
    // Starts the wait with "Teardown" already active, so the hook is what releases it.
    auto task = GetParam().byCancellation ? AwaitToken(cancellation.Token(), resumption) : AwaitSource(source, resumption);

    auto load = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(app.RunUntil([&] { return load->IsDone(); }, 1));
    const auto unloadFrame = Time::FrameCount();
    // The hook has run by now, yet the task has not moved: completing or cancelling does not
    // resume it on the spot.
    EXPECT_EQ(resumption.frame, -1) << "not in the middle of the unload";
    EXPECT_FALSE(task.IsCompleted());

    app.RunFrame();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(resumption.frame, unloadFrame + 1);
    EXPECT_EQ(resumption.activeScene, "Second");
    EXPECT_EQ(resumption.cancelled, GetParam().byCancellation);
    // Further frames show that the spawned object belongs to the new scene and is not swept away
    // with the old one.
    app.RunFrames(2);
    ASSERT_TRUE(resumption.spawned);
    EXPECT_EQ(resumption.spawned->GetScene(), &SceneManager::ActiveScene());
}

// Crosses the two callbacks with the two ways of ending the wait.
INSTANTIATE_TEST_SUITE_P(Teardown, SceneUnloadTest,
                         ::testing::Values(TeardownCase{"SourceCompletedOnDisable", false, false},
                                           TeardownCase{"SourceCompletedOnDestroy", true, false},
                                           TeardownCase{"TokenCancelledOnDisable", false, true},
                                           TeardownCase{"TokenCancelledOnDestroy", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneManagerTest, DestroyCallbackDuringAnUnloadSeesTheOldSceneAndItsObjectsGoWithIt) {
    std::string seen;
    Ref<SceneObject> spawned;
    SceneManager::Register("Teardown", [&](Scene& scene) {
        scene.CreateObject("Stage").AddComponent<LetsGoOnTeardown>().onDestroy = [&] {
            // The old scene is still the active one inside the callback, so an object created here
            // joins it and shares its end.
            seen = SceneManager::ActiveScene().Name();
            spawned = &CreateObject("Spawned");
        };
    });
    SceneManager::LoadSceneAsync("Teardown");
    app.RunFrames(2);
    auto load = SceneManager::LoadSceneAsync("Second");
    ASSERT_TRUE(app.RunUntil([&] { return load->IsDone(); }, 1));
    EXPECT_EQ(seen, "Teardown");
    EXPECT_FALSE(spawned) << "created in the scene being unloaded, destroyed with it";
    EXPECT_EQ(SceneManager::ActiveScene().Find("Spawned"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedWithItsName) {
    // Caught by hand because the message is checked too, not just the type of the exception.
    try {
        (void)SceneManager::LoadSceneAsync("Nowhere");
        FAIL() << "expected an error";
    } catch (const ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Nowhere"), std::string::npos);
    }
}

} // namespace
