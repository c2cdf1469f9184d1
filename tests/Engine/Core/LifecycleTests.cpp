/*
 * Drives components through a real Application and compares the exact order in which their
 * callbacks fire. Recorder components append "tag:callback" strings to one shared journal, and the
 * tests clear it between steps so that an expectation covers just the step before it. Some
 * callbacks run inside the call that causes them, others wait for RunFrame, and the point where a
 * test runs a frame is what tells the two apart. The later tests leave the journal aside and check
 * references, subscriptions, world positions, path lookup and reparenting on the same tree of
 * objects.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Shared by the recorders of a test, so entries from different objects land in one sequence and
// their relative order can be compared.
std::vector<std::string> journal;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal.push_back(tag_ + ":" + what); }
    std::string tag_;
};

class LifecycleTest : public ::testing::Test {
protected:
    // The journal outlives the fixture: entries left by an earlier test would otherwise turn up in
    // the first comparison.
    void SetUp() override { journal.clear(); }
    Application app;
};

TEST_F(LifecycleTest, CallbacksRunInEngineOrderFrameByFrame) {
    auto& object = CreateObject("A");
    object.AddComponent<Recorder>("a");
    // Awake and OnEnable have already run inside AddComponent, because the object is active. Start
    // waits for the first frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    journal.clear();
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:Update", "a:LateUpdate"}));
    journal.clear();
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a:LateUpdate"}));
    journal.clear();
    // Destroy just schedules the object. It still gets a full Update and LateUpdate in the next
    // frame before OnDisable and OnDestroy end it.
    Destroy(&object);
    EXPECT_TRUE(journal.empty()) << "destruction waits for the end of the frame";
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectGetsNoCallbacksUntilActivated) {
    auto& object = CreateObject("A");
    // Has to come before AddComponent: on an active object Awake would run at once and the journal
    // would not stay empty.
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    app.RunFrames(2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, NeverActivatedComponentIsDestroyedWithoutCallbacks) {
    auto& object = CreateObject("A");
    object.SetActive(false);
    object.AddComponent<Recorder>("a");
    // Teardown callbacks pair with the waking ones: a component that never ran Awake gets neither
    // OnDisable nor OnDestroy.
    DestroyImmediate(&object);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, ParentActivatesBeforeChildrenAndDeactivationFollowsTheTree) {
    auto& root = CreateObject("Root");
    // The tree is built under an inactive root so that nothing wakes while it grows. Activation
    // then goes object by object: the root finishes Awake and OnEnable before the child's Awake
    // begins.
    root.SetActive(false);
    root.AddComponent<Recorder>("root");
    auto& child = root.CreateChild("Child");
    child.AddComponent<Recorder>("child");
    root.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"root:OnDisable", "child:OnDisable"}));
    // The child's own flag is untouched by its parent. ActiveInHierarchy also takes the ancestors
    // into account, so it turns false.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
    auto& object = CreateObject("A");
    auto& recorder = object.AddComponent<Recorder>("a");
    recorder.SetEnabled(false);
    // Drops what adding and disabling the component recorded, leaving the frame below to be judged
    // alone.
    journal.clear();
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{}));
    recorder.SetEnabled(true);
    app.RunFrame();
    // Awake is missing here because it ran when the component was added. Start was held back while
    // the component was disabled, and comes after OnEnable.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestruction) {
    auto& object = CreateObject("A");
    Ref<Recorder> ref = &object.AddComponent<Recorder>("a");
    Ref<SceneObject> objectRef = &object;
    EXPECT_TRUE(ref);
    Destroy(&object);
    // Destruction is deferred, so the reference still reads as set until the frame has ended.
    EXPECT_TRUE(ref);
    app.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    // Adds a recorder to its own object while that object is being updated. The spawned_ flag
    // limits it to one, otherwise the second frame would add another "late" and spoil the
    // comparison.
    class Spawner : public Component {
    protected:
        void Update() override {
            if (!spawned_) {
                spawned_ = true;
                GetSceneObject().AddComponent<Recorder>("late");
            }
        }
        bool spawned_ = false;
    };
    CreateObject("S").AddComponent<Spawner>();
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    journal.clear();
    app.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(LifecycleTest, SubscriptionsOfADestroyedObjectAreReleased) {
    auto& object = CreateObject("A");
    bool released = false;
    // The action is tied to the object's lifetime. DestroyImmediate runs it without a frame in
    // between.
    Disposable([&released] { released = true; }).AddTo(object);
    DestroyImmediate(&object);
    EXPECT_TRUE(released);
}

TEST(SceneObjectTest, WorldPositionFollowsParentRotationAndScale) {
    Application app;
    auto& parent = CreateObject("P");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& child = parent.CreateChild("C");
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2) and moved by the
    // parent's (10, 0) to (10, 2).
    const auto world = child.GetTransform().Position();
    EXPECT_NEAR(world.x, 10, 1e-4);
    EXPECT_NEAR(world.y, 2, 1e-4);
    // The way back undoes those steps in reverse: (10, 4) less (10, 0) is (0, 4), turned by -90
    // degrees it is (4, 0), and halved it is (2, 0).
    child.GetTransform().SetPosition({10, 4, 0});
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2, 1e-4);
    EXPECT_NEAR(child.GetTransform().LocalPosition().y, 0, 1e-4);
}

TEST(SceneObjectTest, FindAndPathWalkChildNames) {
    Application app;
    auto& root = CreateObject("Canvas");
    root.CreateChild("Panel").CreateChild("Line");
    // A scene's path starts with the root's name, while an object's Find starts below itself. A
    // missing step gives null.
    EXPECT_EQ(SceneManager::ActiveScene().Find("Canvas/Panel/Line")->Path(), "Canvas/Panel/Line");
    EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
}

TEST(SceneObjectTest, ReparentingUnderOwnDescendantIsRefused) {
    Application app;
    auto& root = CreateObject("Root");
    auto& child = root.CreateChild("Child");
    // Accepting this would close the tree into a loop with no root, so SetParent throws.
    EXPECT_THROW(root.SetParent(&child), InvalidOperationException);
}

} // namespace
