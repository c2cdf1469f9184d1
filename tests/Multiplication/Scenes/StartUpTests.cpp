/*
 * Drives the start-up components of the scenes through a simulated application, one frame at a
 * time, and checks what they leave behind. The start-up tests hand the component a loader that
 * only notes scene paths, so the moment of loading can be read from its list. The other tests look
 * at stored preferences or at which objects are active after a frame. Components are configured
 * between being added and the first frame, because their work shows only once frames run.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Scenes/SceneLoading/LoadingScreen.h"
#include "Multiplication/Scenes/StartUp/ApplicationOpeningTracker.h"
#include "Multiplication/Scenes/StartUp/StartUp.h"
#include "Multiplication/Scenes/StartUp/StoreSpecificComponent.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <set>
#include <stdexcept>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::Scenes;
using Infrastructure::Settings::Store;

// Stands in for real scene loading. LoadScene notes the path and finishes without ever suspending,
// so a load shows in the list as soon as its task has run.
class RecordingLoader : public SceneLoader {
  public:
    Engine::Task<void> LoadScene(SceneReference reference) override {
        loads.push_back(reference.path);
        co_return;
    }
    Engine::Task<void> ReloadCurrentScene() override { co_return; }
    std::vector<std::string> loads;
};

class StartUpTest : public SceneTestWorld {
  protected:
    StartUp::StartUp& MakeStartUp() {
        auto& startUp = Engine::CreateObject("StartUp").AddComponent<StartUp::StartUp>();
        startUp.loader = loader;
        startUp.sceneToLoad = "Scenes/Title.scene";
        return startUp;
    }
    // Shared with the component under test, so the test can still read the list after handing the
    // loader over.
    std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
};

TEST_F(StartUpTest, StartsEveryPreloadAtOnceAndLoadsTheSceneOnlyWhenAllHaveFinished) {
    Engine::CompletionSource<void> first, second;
    int started = 0;
    auto& startUp = MakeStartUp();
    // The preloads capture the local sources and the counter by reference, so they must not run on
    // after the test body has returned.
    startUp.localizedStringToPreload = {
        [&]() -> Engine::Task<void> {
            ++started;
            co_await first;
        },
        [&]() -> Engine::Task<void> {
            ++started;
            co_await second;
        },
    };
    // One frame must start both. Each preload stops at its own source, so a sequence that awaited
    // them one by one would leave the count at 1.
    app.RunFrame();
    EXPECT_EQ(started, 2);
    // The sources finish in reverse order. With only the second done there must be no load, which
    // tells waiting for all from waiting for whichever ends first.
    second.TrySetResult();
    app.RunFrames(3);
    EXPECT_TRUE(loader->loads.empty());
    first.TrySetResult();
    app.RunFrames(3);
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Scenes/Title.scene"});
}

TEST_F(StartUpTest, FailedPreloadEndsTheSequenceWithoutLoading) {
    auto& startUp = MakeStartUp();
    // The exception comes a frame after the preload has started, so it reaches the sequence
    // through the awaited task and not from the call that created it.
    startUp.localizedStringToPreload = {[]() -> Engine::Task<void> {
        co_await Engine::NextFrame();
        throw std::runtime_error("missing string table");
    }};
    app.RunFrames(5);
    EXPECT_TRUE(loader->loads.empty());
}

TEST_F(StartUpTest, WithoutPreloadsTheSceneLoadsOnTheFirstFrame) {
    MakeStartUp();
    app.RunFrame();
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Scenes/Title.scene"});
}

// The stored count goes from absent to 1, then 2, is set back to 0 and becomes 1 again. The
// fallback of -1 keeps a key that was never written apart from a stored 0.
TEST_F(SceneTestWorld, OpeningsGrowByOneAtEachStartFromZero) {
    using StartUp::ApplicationOpeningTracker;
    StartUp::ApplicationOpeningTracker::InitializeOnLoad();
    EXPECT_EQ(store->GetInt("App.NumberOfOpenings", -1), 1);
    StartUp::ApplicationOpeningTracker::InitializeOnLoad();
    EXPECT_EQ(ApplicationOpeningTracker::NumberOfOpenings(), 2);
    ApplicationOpeningTracker::SetNumberOfOpenings(0);
    ApplicationOpeningTracker::InitializeOnLoad();
    EXPECT_EQ(store->GetInt("App.NumberOfOpenings", -1), 1);
    // Stored as a plain integer, readable by anyone holding the store.
    EXPECT_EQ(store->KindOf("App.NumberOfOpenings"), Engine::PreferenceKind::Int);
}

struct StoreCase {
    const char* name;
    bool listsBuildStore;
    bool listsOtherStore;
    bool expectActive;
};

class StoreSpecificComponentTest : public SceneTestWorld, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(StoreSpecificComponentTest, ObjectIsActiveExactlyInTheListedStores) {
    const auto buildStore = Infrastructure::Settings::AppBuildSettings::Store();
    // Picks a store that differs from the build's own whatever that is: Amazon for a Google Play
    // build, Google Play for every other.
    const auto otherStore = buildStore == Store::GooglePlay ? Store::Amazon : Store::GooglePlay;
    auto& object = Engine::CreateObject("StoreBadge");
    auto& filter = object.AddComponent<StartUp::StoreSpecificComponent>();
    // The other store goes in first, so when both are listed the build's store is second and a
    // filter that looked only at the first entry would fail.
    if (GetParam().listsOtherStore) filter.stores.push_back(otherStore);
    if (GetParam().listsBuildStore) filter.stores.push_back(buildStore);
    app.RunFrame();
    EXPECT_EQ(object.ActiveSelf(), GetParam().expectActive);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreSpecificComponentTest,
                         ::testing::Values(StoreCase{"OnlyTheBuildStore", true, false, true},
                                           StoreCase{"AnotherStoreOnly", false, true, false},
                                           StoreCase{"NoStoreAtAll", false, false, false},
                                           StoreCase{"BuildStoreAmongOthers", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class LoadingScreenTest : public SceneTestWorld {
  protected:
    // A loading screen over `count` inactive pictures; returns the indices shown.
    std::vector<int> ShownPictures(int count) {
        auto& screen = Engine::CreateObject("LoadingScreen");
        auto& container = screen.CreateChild("Images");
        for (int i = 0; i < count; ++i)
            container.CreateChild("Picture" + std::to_string(i)).SetActive(false);
        screen.AddComponent<LoadingScreen>().imagesContainer = &container;
        app.RunFrame();
        std::vector<int> shown;
        for (int i = 0; i < count; ++i)
            if (container.GetChild(i)->ActiveSelf()) shown.push_back(i);
        // Removes the screen at once, so the next call starts with fresh, inactive pictures. The
        // container goes with it, which is why the indices are gathered beforehand.
        Engine::DestroyImmediate(&screen);
        return shown;
    }
};

TEST_F(LoadingScreenTest, ShowsExactlyOnePictureAndEveryPictureCanComeUp) {
    // The fixed seed makes the run repeatable. With an even choice among three, a given picture
    // would stay away for all 60 runs with a chance of (2/3)^60, about 3 in 10^11.
    Engine::Random::InitState(7);
    std::set<int> seen;
    for (int run = 0; run < 60; ++run) {
        const auto shown = ShownPictures(3);
        // Has to stop the test on a mismatch, since front() on an empty vector is undefined.
        ASSERT_EQ(shown.size(), 1u);
        seen.insert(shown.front());
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST_F(LoadingScreenTest, EachActivationShowsOneMorePictureLeavingTheOthers) {
    auto& screen = Engine::CreateObject("LoadingScreen");
    auto& container = screen.CreateChild("Images");
    container.CreateChild("Only").SetActive(false);
    screen.AddComponent<LoadingScreen>().imagesContainer = &container;
    app.RunFrame();
    EXPECT_TRUE(container.GetChild(0)->ActiveSelf());
    // Hidden by hand, so that only the second activation can bring it back. With a single child
    // the random choice is certain.
    container.GetChild(0)->SetActive(false);
    screen.SetActive(false);
    screen.SetActive(true);
    app.RunFrame();
    EXPECT_TRUE(container.GetChild(0)->ActiveSelf());
}

} // namespace
} // namespace Hollowpine::Tests
