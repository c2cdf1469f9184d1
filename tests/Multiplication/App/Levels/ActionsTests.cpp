/*
 * Exercises stage containers with scripted stages: a test builds a tree of state objects,
 * activates it, and drives the application frame by frame until the run is over. The stages write
 * their object names into one shared list, so the sequence of runs can be compared with the
 * position held in the index variable. The runner fixture puts a selection panel with buttons in
 * front of the same kind of container, and the sub-level tests nest one container inside another.
 * Children, scripted results and references have to be in place before the tree is activated.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/ActionsRunner.h"
#include "Multiplication/App/Levels/EmptyLevelStage.h"
#include "Multiplication/App/Levels/IWaitForUserInputStage.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/SkipNextStages.h"
#include "Multiplication/App/Levels/StageCanceled.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Levels/SubLevel.h"

#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;
using namespace Hollowpine::Multiplication::App::Levels;
using Hollowpine::Infrastructure::App::State::ApplicationState;
using Hollowpine::Infrastructure::App::State::ApplicationStateVariable;
using Hollowpine::Infrastructure::Settings::SettingsBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;

namespace {

// Shared by all stages of a test and cleared in SetUp, so that names from one test do not reach
// the next.
std::vector<std::string> order;

// Notes its run, waits a frame and hands out scripted results.
class ActionStage : public LevelStage {
  public:
    // One result is taken from the front per run, and an empty script means StageCompleted. A
    // stage given a single StageCanceled therefore cancels its first run and completes its second.
    std::deque<StageRunResult> results;
    Task<StageRunResult> Run() override {
        // Noted before the wait, so a run shows up in the list while it is still pending.
        order.push_back(GetSceneObject().Name());
        co_await NextFrame();
        if (results.empty()) co_return std::make_shared<StageCompleted>();
        auto result = results.front();
        results.pop_front();
        co_return result;
    }
};

// Behaves like ActionStage and differs only in being recognisable as a stage that waits for input.
class TouchStage : public ActionStage, public IWaitForUserInputStage {};

// A stage container under construction: children are added while it is inactive, so
// that its state machine finds them all when it is created.
struct Container {
    SceneObject* object = nullptr;
    StateMachine* machine = nullptr;

    explicit Container(const std::string& name, SceneObject* parent = nullptr) {
        object = parent ? &parent->CreateChild(name) : &CreateObject(name);
        // Deactivated before the StateMachine is added, so the machine is not created on an active
        // object.
        object->SetActive(false);
        machine = &object->AddComponent<StateMachine>();
    }
    // Returns the new stage so that the caller can script its results or set its fields in the
    // same statement.
    template <class S = ActionStage> S& Add(const std::string& name) {
        auto& child = object->CreateChild(name);
        auto& state = child.AddComponent<State>();
        // The first child added becomes the initial state and later ones leave it alone. A test
        // that adds its first state by hand has to set this itself.
        if (!machine->initialState) machine->initialState = &state;
        return child.AddComponent<S>();
    }
};

class ActionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        order.clear();
        store = std::make_shared<MemoryPreferenceStore>();
        Preferences::SetCurrent(store);
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 3));
        index = Assets::Create<GlobalIntegerVariable>("CurrentActionIndex");
        selectionEnabled = Assets::Create<SettingsBoolVariable>("ActionSelectionUIEnabled");
        Log::SetConsoleEnabled(false);
        // The callback captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        logListener = Log::AddListener([this](const LogLine& line) { logged.push_back(line.message); });
    }
    void TearDown() override {
        Log::RemoveListener(logListener);
        Log::SetConsoleEnabled(true);
        Preferences::SetCurrent(nullptr);
        EncryptedPreferences::ResetKey();
    }

    // Call this while the container is still inactive. Without it the position variable stays
    // unset and the run ends in an exception.
    Actions& MakeActions(Container& container) {
        auto& actions = container.object->AddComponent<Actions>();
        actions.selectedActionIndex = index;
        return actions;
    }
    // All stages must have been added before this call: it activates the container, lets one frame
    // pass for the components to start, and only then begins the run.
    Task<StageRunResult> Play(Container& container, Actions& actions) {
        container.object->SetActive(true);
        app.RunFrame();
        return actions.Run();
    }
    // The limit turns a container that hangs into a failed assertion instead of an endless test.
    // Read the task's result only after this has returned true.
    bool Finish(const auto& task) {
        return app.RunUntil([&] { return task.IsCompleted(); }, 10.0);
    }

    // Declared first, so it exists before the other members and before SetUp creates objects, and
    // is destroyed after those members.
    Application app;
    std::shared_ptr<MemoryPreferenceStore> store;
    // The position shared by the test, the container and the runner. A container played to its end
    // leaves it one past the last stage, for example 3 after three stages.
    std::shared_ptr<GlobalIntegerVariable> index;
    std::shared_ptr<SettingsBoolVariable> selectionEnabled;
    std::vector<std::string> logged;
    Log::ListenerId logListener = 0;
};

using Names = std::vector<std::string>;

TEST_F(ActionsTest, PlaysFromThePositionInTheVariable) {
    Container container("Actions");
    auto& actions = MakeActions(container);
    container.Add("Intro");
    container.Add("ActionA");
    container.Add("ActionB");
    // Position 1 passes over Intro: ActionA runs at 1, ActionB at 2, and 3 marks the end.
    index->SetValue(1);
    auto task = Play(container, actions);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(order, (Names{"ActionA", "ActionB"}));
    EXPECT_EQ(index->Value(), 3);
    EXPECT_NE(dynamic_cast<StageCompleted*>(task.Result().get()), nullptr);
}

TEST_F(ActionsTest, CanceledTaskStageMovesTheVariableBackOne) {
    Container container("Actions");
    auto& actions = MakeActions(container);
    container.Add("Intro");
    container.Add("ResolveTasksStage").results = {std::make_shared<StageCanceled>()};
    container.Add("Next");
    std::vector<int> seen;
    auto subscription = index->AsObservable().Subscribe([&](int value) { seen.push_back(value); });
    auto task = Play(container, actions);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(order, (Names{"Intro", "ResolveTasksStage", "Intro", "ResolveTasksStage", "Next"}));
    // The values trace the run: 0 Intro, 1 canceled, 0 Intro again, 1 completed because the script
    // is now empty, 2 Next, 3 the end.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1, 2, 3}));
    // The variable outlives this test body but the captured vector does not, so the subscription
    // has to end here.
    subscription.Dispose();
}

TEST_F(ActionsTest, TaskStagesRunAtNormalSpeedAndOthersFaster) {
    Container container("Actions");
    auto& actions = MakeActions(container);
    std::vector<float> scales;
    // Run is not a coroutine here: it samples the scale at the moment of the call and passes on
    // the task of the base stage.
    struct ScaleProbe : ActionStage {
        std::vector<float>* scales = nullptr;
        Task<StageRunResult> Run() override {
            scales->push_back(Time::TimeScale());
            return ActionStage::Run();
        }
    };
    container.Add<ScaleProbe>("Intro").scales = &scales;
    container.Add<ScaleProbe>("ResolveTasksStage").scales = &scales;
    auto task = Play(container, actions);
    ASSERT_TRUE(Finish(task));
    // Both stages have the same type and differ only in name and position, yet Intro sees 1.2 and
    // ResolveTasksStage sees 1.0.
    EXPECT_EQ(scales, (std::vector<float>{1.2f, 1.0f}));
}

TEST_F(ActionsTest, SkipNextStagesEndsTheContainerAndStaysInTheVariable) {
    Container container("Actions");
    auto& actions = MakeActions(container);
    container.Add("A").results = {std::make_shared<SkipNextStages>()};
    container.Add("B");
    auto task = Play(container, actions);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(order, (Names{"A"}));
    // A container of two stages played to its end would leave 2. The largest value instead lets a
    // skip be told from a normal end.
    EXPECT_EQ(index->Value(), std::numeric_limits<std::int32_t>::max());
}

TEST_F(ActionsTest, DevelopmentKeySkipsTheTaskStageAfterAWaitForInputStage) {
    // With this key set, position 1 is passed over after WaitForTouch and the run goes on with
    // Final at position 2.
    store->SetInt("Development_SkipResolveTaskStage", 1);
    Container container("Actions");
    auto& actions = MakeActions(container);
    container.Add<TouchStage>("WaitForTouch");
    container.Add("ResolveTasksStage");
    container.Add("Final");
    auto task = Play(container, actions);
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(order, (Names{"WaitForTouch", "Final"}));
}

TEST_F(ActionsTest, MissingVariableIsAnError) {
    Container container("Actions");
    // Added without MakeActions, so selectedActionIndex stays unset. The task still completes, and
    // the stored exception comes out when the result is read.
    auto& actions = container.object->AddComponent<Actions>();
    container.Add("A");
    auto task = Play(container, actions);
    ASSERT_TRUE(Finish(task));
    EXPECT_THROW(task.Result(), ArgumentNullException);
}

// The runner with four buttons under a selection panel.
class ActionsRunnerTest : public ActionsTest {
  protected:
    // The base SetUp has to run first because it creates the variables that are wired up here.
    // Tests add their stages afterwards and then call Start.
    void SetUp() override {
        ActionsTest::SetUp();
        level = &CreateObject("Level");
        level->SetActive(false);
        container = std::make_unique<Container>("Actions", level);
        actions = &MakeActions(*container);
        panel = &level->CreateChild("ActionSelectionPanel");
        // Four is more than the three non-empty stages a test offers at most, so there is a
        // surplus button to hide. Buttons and labels share the same index.
        for (int b = 0; b < 4; ++b) {
            auto& buttonObject = panel->CreateChild("Button" + std::to_string(b));
            buttons.push_back(&buttonObject.AddComponent<Button>());
            labels.push_back(&buttonObject.CreateChild("Label").AddComponent<Text>());
        }
        auto& runnerObject = level->CreateChild("ActionsRunner");
        runner = &runnerObject.AddComponent<ActionsRunner>();
        runner->actions = actions;
        runner->actionSelectionUIEnabledVariable = selectionEnabled;
        runner->currentActionIndex = index;
        for (auto* button : buttons)
            runner->buttons.emplace_back(button);
        runner->actionSelectionPanel = panel;
    }
    // The container was deactivated separately from the level, so both need activating. The runner
    // begins the actions itself and no task comes back, which is why the tests watch the index and
    // the order list.
    void Start() {
        level->SetActive(true);
        container->object->SetActive(true);
        app.RunFrame();
    }

    SceneObject* level = nullptr;
    std::unique_ptr<Container> container;
    Actions* actions = nullptr;
    SceneObject* panel = nullptr;
    std::vector<Button*> buttons;
    std::vector<Text*> labels;
    ActionsRunner* runner = nullptr;
};

TEST_F(ActionsRunnerTest, WithoutTheSelectionTheActionsStartAtPositionZero) {
    container->Add<EmptyLevelStage>("Empty");
    container->Add("ActionA");
    // A leftover position that the runner has to replace with 0: Empty passes there without a
    // note, ActionA runs at 1, and 2 is the end.
    index->SetValue(2);
    Start();
    // The index is 2 before the start as well, so the wait also asks for a noted run. Otherwise it
    // would be over at once.
    ASSERT_TRUE(app.RunUntil([&] { return index->Value() == 2 && order.size() == 1; }, 5));
    EXPECT_EQ(order, (Names{"ActionA"}));
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ActionsRunnerTest, SelectionOffersTheNonEmptyActionsAndStartsAtTheChosenOne) {
    selectionEnabled->SetValue(true);
    container->Add<EmptyLevelStage>("Placeholder");
    container->Add("Count the apples");
    // The chosen action is left once with the back button: the one before it runs again.
    container->Add("Feed the birds").results = {std::make_shared<StageCanceled>()};
    container->Add("Build the raft");
    Start();
    app.RunFrames(3);

    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_TRUE(order.empty()) << "nothing runs before a choice is made";
    EXPECT_EQ(labels[0]->GetText(), "Count the apples");
    EXPECT_EQ(labels[1]->GetText(), "Feed the birds");
    EXPECT_EQ(labels[2]->GetText(), "Build the raft");
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(buttons[static_cast<std::size_t>(b)]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(buttons[3]->GetSceneObject().ActiveSelf()) << "the surplus button is hidden";

    // The placeholder has no button but still occupies position 0, so button 1 stands for position
    // 2.
    buttons[1]->Press();
    EXPECT_EQ(index->Value(), 2);
    // The run visits positions 2, 1, 2 and 3 and stops at 4, the number of stages.
    ASSERT_TRUE(app.RunUntil([&] { return index->Value() == 4; }, 5)) << "the container ran to its end";
    EXPECT_EQ(order, (Names{"Feed the birds", "Count the apples", "Feed the birds", "Build the raft"}));
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NE(std::find(logged.begin(), logged.end(), "Action selected. Action Index: 2"), logged.end());
}

TEST_F(ActionsRunnerTest, SelectionPositionsCountEmptyStagesInTheMiddle) {
    selectionEnabled->SetValue(true);
    container->Add("Intro");
    container->Add<EmptyLevelStage>("Gap");
    container->Add("Last");
    Start();
    app.RunFrames(2);
    EXPECT_EQ(labels[0]->GetText(), "Intro");
    EXPECT_EQ(labels[1]->GetText(), "Last");
    EXPECT_FALSE(buttons[2]->GetSceneObject().ActiveSelf());
    // Gap sits at position 1 without a button. Button 0 means position 0 but button 1 means
    // position 2, so no fixed offset leads from button to position.
    buttons[1]->Press();
    EXPECT_EQ(index->Value(), 2);
    ASSERT_TRUE(app.RunUntil([&] { return order.size() == 1; }, 5));
    EXPECT_EQ(order, (Names{"Last"}));
}

class SubLevelTest : public ActionsTest {};

TEST_F(SubLevelTest, SkipInsideTheNestedContainerEndsOnlyThatContainer) {
    Container outer("Level");
    // No position variable is given to LevelStages, unlike Actions in the tests above, so the
    // order list is what shows its progress.
    auto& outerStages = outer.object->AddComponent<LevelStages>();
    auto& subLevelObject = outer.object->CreateChild("Chapter");
    subLevelObject.AddComponent<State>();
    // This first state is added by hand. Without the assignment, Add would make AfterChapter the
    // initial state and the chapter would not come first.
    outer.machine->initialState = subLevelObject.GetComponent<State>();
    auto& subLevel = subLevelObject.AddComponent<SubLevel>();
    outer.Add("AfterChapter");

    Container nested("Stages", &subLevelObject);
    // The outer object is still inactive, so the nested container does not come alive yet.
    // Activating the outer object later wakes both.
    nested.object->SetActive(true);
    auto& nestedStages = nested.object->AddComponent<LevelStages>();
    nested.Add("One");
    nested.Add("Two").results = {std::make_shared<SkipNextStages>()};
    nested.Add("Three");
    nested.Add("Four");
    nested.Add("Five");

    auto stageType = Assets::Create<ApplicationState>("Practice");
    auto stageTypeState = Assets::Create<ApplicationStateVariable>("StageType");
    subLevel.stages = &nestedStages;
    subLevel.stageType = stageType;
    subLevel.stageTypeState = stageTypeState;

    outer.object->SetActive(true);
    app.RunFrame();
    auto task = outerStages.Run();
    ASSERT_TRUE(Finish(task));
    // Two ends the nested container, so Three to Five do not run, but the skip goes no further
    // than the sub-level and the outer container moves on.
    EXPECT_EQ(order, (Names{"One", "Two", "AfterChapter"}));
    EXPECT_EQ(stageTypeState->Value(), stageType);
}

TEST_F(SubLevelTest, CanceledFirstNestedStageRunsAgainInsideTheSubLevel) {
    Container outer("Level");
    auto& outerStages = outer.object->AddComponent<LevelStages>();
    outer.Add("Before");
    auto& subLevelObject = outer.object->CreateChild("Chapter");
    subLevelObject.AddComponent<State>();
    auto& subLevel = subLevelObject.AddComponent<SubLevel>();

    Container nested("Stages", &subLevelObject);
    nested.object->SetActive(true);
    auto& nestedStages = nested.object->AddComponent<LevelStages>();
    // First is at nested position 0 with nothing before it to step back to. It runs again, and
    // Before in the outer container is not repeated.
    nested.Add("First").results = {std::make_shared<StageCanceled>()};
    nested.Add("Second");
    // stageType and stageTypeState stay unset here, and the sub-level runs without them.
    subLevel.stages = &nestedStages;

    outer.object->SetActive(true);
    app.RunFrame();
    auto task = outerStages.Run();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(order, (Names{"Before", "First", "First", "Second"}));
}

} // namespace
