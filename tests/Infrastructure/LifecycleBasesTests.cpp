/*
 * Fixes the lifecycle contract of the component and asset base classes. Components get their first
 * activation when a frame runs, and from then on switching the object or component on and off
 * calls them at once, in pairs. The reactive bases tie subscriptions to that cycle or to the
 * asset's lifetime, and the initializable base runs its setup once, whether asked for early or
 * reached by the first frame. Tests drive frames by hand through Application and read the order of
 * calls from a shared journal or from counters in small probe classes.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Reactive/Subject.h"
#include "Infrastructure/BaseComponent.h"
#include "Infrastructure/DisposableAsset.h"
#include "Infrastructure/InitializableBehaviour.h"
#include "Infrastructure/ReactiveAsset.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/SceneObjectActivator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;

namespace {

// Shared by the tests and probe classes here, so the fixture clears it before each test; entries
// left over would break the exact comparisons.
std::vector<std::string> journal;

// Writes each activation and deactivation to the journal, which shows order, and counts them per
// instance. The tag keeps entries of several recorders apart.
class Recorder : public BaseComponent {
public:
    explicit Recorder(std::string tag = "c") : tag_(std::move(tag)) {}
    int activations = 0;
    int deactivations = 0;

protected:
    void OnActivate() override {
        ++activations;
        journal.push_back(tag_ + ":activate");
    }
    void OnDeactivate() override {
        ++deactivations;
        journal.push_back(tag_ + ":deactivate");
    }

private:
    std::string tag_;
};

// Reads a sibling object in OnActivate(): it must exist by then.
class LooksForNeighbour : public BaseComponent {
public:
    bool sawNeighbour = false;

protected:
    void OnActivate() override { sawNeighbour = SceneManager::ActiveScene().Find("Neighbour") != nullptr; }
    void OnDeactivate() override {}
};

// Subscribes anew on each activation and hands the subscription to the base class, which has to
// drop it on deactivation. The source pointer is dereferenced unchecked, so it must be set before
// the frame that activates the component.
class Listener : public ReactiveBaseComponent {
public:
    Subject<int>* source = nullptr;
    int heard = 0;

protected:
    void OnActivate() override {
        source->Subscribe([this](int) { ++heard; }).AddTo(subscriptions);
    }
};

class LifecycleBasesTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Application app;
};

TEST_F(LifecycleBasesTest, FirstActivationWaitsForTheFirstFrame) {
    auto& object = CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    EXPECT_EQ(recorder.activations, 0) << "activation before the first frame runs the no-op";
    app.RunFrame();
    EXPECT_EQ(recorder.activations, 1);
    app.RunFrames(3);
    EXPECT_EQ(recorder.activations, 1);
    EXPECT_TRUE(recorder.IsActivated());
}

TEST_F(LifecycleBasesTest, ActivatedAndDeactivatedInItsCreationFrameGetsNeitherCall) {
    auto& object = CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    // The object goes off, on and off again before any frame has run, so no activation happened
    // and there is nothing to deactivate.
    object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    app.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    EXPECT_TRUE(journal.empty()) << "still not started";
    // Switching on after idle frames still does not activate at once; the component has not
    // started, so it waits for this frame.
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:activate"}));
    EXPECT_EQ(recorder.deactivations, 0);
}

TEST_F(LifecycleBasesTest, ObjectStartingInactiveIsActivatedOnTheFrameAfterItsFirstActivation) {
    auto& object = CreateObject("A");
    object.SetActive(false);
    auto& recorder = object.AddComponent<Recorder>();
    app.RunFrames(3);
    EXPECT_EQ(recorder.activations, 0);
    // The three frames run while inactive did not count as the start, so this first switch-on also
    // has to wait for a frame.
    object.SetActive(true);
    EXPECT_EQ(recorder.activations, 0);
    app.RunFrame();
    EXPECT_EQ(recorder.activations, 1);
}

TEST_F(LifecycleBasesTest, ActivationsAndDeactivationsAlternateAndDestructionDeactivates) {
    auto& object = CreateObject("A");
    object.AddComponent<Recorder>();
    app.RunFrame();
    object.SetActive(false);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Destruction is the source of the last deactivate entry: the frame gives one activation, the
    // four switches give two pairs across it, and the object is active when destroyed, making six
    // alternating entries.
    Destroy(&object);
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c:activate", "c:deactivate", "c:activate", "c:deactivate",
                                                 "c:activate", "c:deactivate"}));
}

TEST_F(LifecycleBasesTest, DisablingTheComponentDeactivatesIt) {
    auto& object = CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>();
    app.RunFrame();
    // After the start, disabling and enabling the component alone act immediately, with no frame
    // in between.
    recorder.SetEnabled(false);
    EXPECT_EQ(recorder.deactivations, 1);
    recorder.SetEnabled(true);
    EXPECT_EQ(recorder.activations, 2);
}

TEST_F(LifecycleBasesTest, FirstActivationSeesObjectsCreatedLaterInTheSameFrame) {
    auto& first = CreateObject("First");
    auto& looker = first.AddComponent<LooksForNeighbour>();
    // Created after the looker's component but before the frame. Were activation run inside
    // AddComponent, Find would return null.
    CreateObject("Neighbour");
    app.RunFrame();
    EXPECT_TRUE(looker.sawNeighbour);
}

TEST_F(LifecycleBasesTest, ReactiveComponentHoldsNoSubscriptionFromAnEarlierCycle) {
    Subject<int> source;
    auto& object = CreateObject("A");
    auto& listener = object.AddComponent<Listener>();
    listener.source = &source;
    app.RunFrame();
    for (int cycle = 0; cycle < 3; ++cycle) {
        // Deactivation must empty the source straight away. If old subscriptions stayed, the four
        // activations in total would make one OnNext count 4 instead of 1.
        object.SetActive(false);
        EXPECT_FALSE(source.HasObservers()) << "cycle " << cycle;
        object.SetActive(true);
    }
    // Clears the counter so that the check below measures one single OnNext.
    listener.heard = 0;
    source.OnNext(1);
    EXPECT_EQ(listener.heard, 1) << "exactly the subscription of the current activation";
}

TEST_F(LifecycleBasesTest, ReactiveComponentReleasesItsSubscriptionsWhenDestroyed) {
    Subject<int> source;
    auto& object = CreateObject("A");
    object.AddComponent<Listener>().source = &source;
    app.RunFrame();
    ASSERT_TRUE(source.HasObservers());
    // The listener is still active here, so the release has to come from destruction itself.
    Destroy(&object);
    app.RunFrame();
    EXPECT_FALSE(source.HasObservers());
    source.OnNext(1); // nobody left to call into the destroyed component
}

// Records its object's name before it initializes its dependencies, so the journal lists a
// component ahead of those it depends on.
class Initializable : public InitializableBehaviour {
public:
    int runs = 0;
    std::vector<IInitializable*> dependencies;

protected:
    void OnInitialize() override {
        ++runs;
        journal.push_back(Name());
        InitializeDependencies(dependencies);
    }
};

TEST_F(LifecycleBasesTest, InitializeCalledBeforeTheFirstFrameRunsOnce) {
    auto& object = CreateObject("A");
    auto& component = object.AddComponent<Initializable>();
    // Called through the interface, as another component's dependency list would do it; the later
    // direct call must find the work done.
    static_cast<IInitializable&>(component).Initialize();
    EXPECT_EQ(component.runs, 1);
    EXPECT_TRUE(component.IsInitialized());
    app.RunFrames(2);
    component.Initialize();
    EXPECT_EQ(component.runs, 1);
}

TEST_F(LifecycleBasesTest, FirstFrameInitializesAndDependenciesRunInOrder) {
    auto& root = CreateObject("Root");
    // Kept inactive while the children are wired, so that none of them can initialize before the
    // dependency list is filled.
    root.SetActive(false);
    auto& main = root.CreateChild("Main").AddComponent<Initializable>();
    auto& second = root.CreateChild("Second").AddComponent<Initializable>();
    auto& first = root.CreateChild("First").AddComponent<Initializable>();
    // Listed in the reverse of their creation order, which proves that the list decides the order
    // in the journal.
    main.dependencies = {&first, &second};
    root.SetActive(true);
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Main", "First", "Second"}));
    // First and Second also start in this frame, yet their own start must not run the setup again,
    // so the total stays at three.
    EXPECT_EQ(first.runs + second.runs + main.runs, 3);
}

// An asset whose field is built on demand. The accessor given to GetField returns the field by
// reference, so the caller sees the value that Initialize stores there.
class LazyAsset : public ReactiveAsset {
public:
    int initializations = 0;
    // When false, Initialize runs but leaves the field null, which imitates a setup that produced
    // nothing.
    bool setField = true;
    std::shared_ptr<int> Read() {
        return GetField([this]() -> std::shared_ptr<int>& { return field; });
    }

protected:
    void Initialize() override {
        ++initializations;
        if (setField) field = std::make_shared<int>(42);
    }

private:
    std::shared_ptr<int> field;
};

TEST_F(LifecycleBasesTest, ReactiveAssetBuildsItsFieldOnFirstRead) {
    auto asset = Assets::Create<LazyAsset>("Lazy");
    EXPECT_EQ(asset->initializations, 0);
    EXPECT_EQ(*asset->Read(), 42);
    EXPECT_EQ(*asset->Read(), 42);
    EXPECT_EQ(asset->initializations, 1);
}

TEST_F(LifecycleBasesTest, ReactiveAssetFieldLeftUnsetInitializesAgainOnTheNextRead) {
    auto asset = Assets::Create<LazyAsset>("Lazy");
    asset->setField = false;
    EXPECT_EQ(asset->Read(), nullptr);
    EXPECT_EQ(asset->Read(), nullptr);
    // The null field itself marks the asset as not initialized, so each of the two reads tries
    // again.
    EXPECT_EQ(asset->initializations, 2);
}

// Exposes the base class's disposables so that a test can put a subscription under the asset's
// ownership.
class OwningAsset : public DisposableAsset {
public:
    void Hold(const Disposable& subscription) { Disposables().Add(subscription); }
};

TEST_F(LifecycleBasesTest, DisposableAssetReleasesItsSubscriptionsWhenDestroyed) {
    Subject<int> source;
    auto asset = Assets::Create<OwningAsset>("Owner");
    asset->Hold(source.Subscribe([](int) {}));
    ASSERT_TRUE(source.HasObservers());
    Assets::Remove("Owner");
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(LifecycleBasesTest, SceneObjectActivatorSwitchesTheObjectOnAndNeverOff) {
    auto& other = CreateObject("Other");
    other.SetActive(false);
    auto& object = CreateObject("Activator");
    object.AddComponent<SceneObjectActivator>().objectToActivate = &other;
    EXPECT_FALSE(other.ActiveSelf()) << "first activation waits for the first frame";
    app.RunFrame();
    EXPECT_TRUE(other.ActiveSelf());
    object.SetActive(false);
    EXPECT_TRUE(other.ActiveSelf());
    // Switched off by hand, so the next activation of the activator has something to turn on
    // again; it acts on each activation, not just the first.
    other.SetActive(false);
    object.SetActive(true);
    EXPECT_TRUE(other.ActiveSelf());
}

} // namespace
