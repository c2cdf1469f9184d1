/*
 * Checks StateMachine, which keeps at most one of its direct State children current and active.
 * Activating the root switches off the other states, and the first frame enters the initial one.
 * From then on State::Set, ChangeState, Exit, SetState and SetStateComponent drive the changes.
 * Handlers write each entry and exit, with the activity of their object at that moment, into a
 * shared journal, so most tests compare one list to prove both order and timing. Many tests ask
 * for another change in the middle of a running one and check which state wins.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Infrastructure/IStateEnterHandler.h"
#include "Infrastructure/IStateExitHandler.h"
#include "Infrastructure/SetState.h"
#include "Infrastructure/SetStateComponent.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;

namespace {

// Shared by the handlers of all objects, which gives one order across machines. It outlives a
// test, so SetUp empties it, and tests clear it again after the first frame to leave out the entry
// of the initial state.
std::vector<std::string> journal;

// Notes enter and exit with the activity of its object at that moment.
class Handler : public Component, public IStateEnterHandler, public IStateExitHandler {
public:
    std::function<void()> onEnter;
    std::function<void()> onExit;
    void OnEnterState() override {
        journal.push_back(GetSceneObject().Name() + ":enter:" + (GetSceneObject().ActiveSelf() ? "active" : "inactive"));
        // The hook runs after the line is written, so changes it starts appear in the journal
        // after the entry that caused them.
        if (onEnter) onEnter();
    }
    void OnExitState() override {
        journal.push_back(GetSceneObject().Name() + ":exit:" + (GetSceneObject().ActiveSelf() ? "active" : "inactive"));
        if (onExit) onExit();
    }
};

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // The listener captures the fixture, so it must be removed in TearDown before the fixture
        // is destroyed.
        listener = Log::AddListener([this](const LogLine& line) { logged.push_back(line.message); });
    }
    void TearDown() override { Log::RemoveListener(listener); }

    // A machine on an inactive root with three children A, B, C; B has no State
    // when `withGap` is set. The root is activated by Activate().
    struct Built {
        SceneObject* root;
        StateMachine* machine;
        std::vector<State*> states;
    };
    // Adds one child per name, each with a State and a Handler. The root is called "Machine", or
    // "Inner" when a parent is given; those names appear in the expected log texts.
    Built Build(const std::vector<std::string>& names, SceneObject* parent = nullptr) {
        auto& root = CreateObject(parent ? "Inner" : "Machine", parent);
        // Switched off before the machine is added, so the machine does not start until the test
        // activates the root. That leaves time to add all the children and to set initialState and
        // verbose.
        root.SetActive(false);
        auto& machine = root.AddComponent<StateMachine>();
        std::vector<State*> states;
        for (const auto& name : names) {
            auto& child = root.CreateChild(name);
            states.push_back(&child.AddComponent<State>());
            child.AddComponent<Handler>();
        }
        return {&root, &machine, states};
    }
    // Compares whole messages, so a changed word or quote in a log text fails the test.
    bool Logged(const std::string& message) const {
        return std::find(logged.begin(), logged.end(), message) != logged.end();
    }

    Application app;
    std::vector<std::string> logged;
    Log::ListenerId listener = 0;
};

// Start-up has two steps. Activation switches off the states other than the initial one and leaves
// no current state; the first frame then enters the initial state.
TEST_F(StateMachineTest, CreationDeactivatesEveryStateButTheInitialOne) {
    auto built = Build({"A", "B", "C"});
    auto& plain = built.root->CreateChild("NotAState");
    // Switched off by hand to show that activation does not touch the initial state, and that the
    // first frame is what activates it.
    built.states[1]->GetSceneObject().SetActive(false); // the authored flag of the initial state
    built.machine->initialState = built.states[1];
    built.root->SetActive(true);

    EXPECT_FALSE(built.states[0]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(built.states[2]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(built.states[1]->GetSceneObject().ActiveSelf()) << "keeps its authored flag until the first frame";
    EXPECT_TRUE(plain.ActiveSelf()) << "children without a State are left alone";
    EXPECT_EQ(built.machine->CurrentState(), nullptr);
    EXPECT_EQ(built.machine->States().size(), 3u);

    app.RunFrame();
    EXPECT_EQ(built.machine->CurrentState(), built.states[1]);
    EXPECT_TRUE(built.states[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"B:enter:active"}));
}

// Without an initialState the first frame logs the problem and enters nothing, so the machine
// stays without a current state.
TEST_F(StateMachineTest, MissingInitialStateIsLoggedAndEveryStateStaysInactive) {
    auto built = Build({"A", "B"});
    built.root->SetActive(true);
    app.RunFrame();
    EXPECT_TRUE(Logged("Initial state is not setup for Machine state machine."));
    EXPECT_EQ(built.machine->CurrentState(), nullptr);
    for (auto* state : built.states) EXPECT_FALSE(state->GetSceneObject().ActiveSelf());
}

TEST_F(StateMachineTest, ChangingStateExitsBeforeDeactivatingAndActivatesBeforeEntering) {
    auto built = Build({"A", "B"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();

    // Set returns the state that is current afterwards. A is still active when its exit handler
    // runs, and B is already active when its enter handler runs, so handlers can rely on their own
    // object.
    EXPECT_EQ(built.states[1]->Set(), built.states[1]);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active", "B:enter:active"}));
    EXPECT_FALSE(built.states[0]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(built.machine->CurrentState(), built.states[1]);
}

TEST_F(StateMachineTest, EnterEventIsRaisedAfterTheEnterHandlers) {
    auto built = Build({"A", "B"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    // The event writes into the same journal as the handlers, which is how its place behind them
    // is proved.
    auto subscription = built.states[1]->Enter().Subscribe([] { journal.push_back("Enter event"); });
    built.states[1]->Set();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active", "B:enter:active", "Enter event"}));
    subscription.Dispose();
}

TEST_F(StateMachineTest, ChangeToTheCurrentStateIsRefusedWithoutHandlers) {
    auto built = Build({"A", "B"});
    built.machine->initialState = built.states[0];
    built.machine->verbose = true;
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    // ChangeState returns null when it refuses, which tells a refusal from a completed change. A
    // is neither left nor entered again.
    EXPECT_EQ(built.machine->ChangeState(built.states[0]), nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(built.machine->CurrentState(), built.states[0]);
    EXPECT_TRUE(Logged("State change ignored. State machine \"Machine\" already in \"A\" state."));
}

struct RefusalCase {
    const char* name;
    bool verbose;
};

class StateMachineRefusalTest : public StateMachineTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StateMachineRefusalTest, ChangeToAStateThatIsNotADirectChildIsRefused) {
    auto built = Build({"A"});
    built.machine->initialState = built.states[0];
    built.machine->verbose = GetParam().verbose;
    // This is a State too, but its parent is A and not the object of the machine, so the machine
    // does not accept it as one of its own.
    auto& grandchild = built.states[0]->GetSceneObject().CreateChild("Grandchild").AddComponent<State>();
    auto other = Build({"Foreign"});
    built.root->SetActive(true);
    other.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    // A verbose machine has logged the entry of A during the first frame. Clearing that leaves
    // just the refusals, so an empty log below means a silent refusal.
    logged.clear();

    EXPECT_EQ(built.machine->ChangeState(&grandchild), nullptr);
    EXPECT_EQ(built.machine->ChangeState(other.states[0]), nullptr);
    EXPECT_EQ(built.machine->CurrentState(), built.states[0]);
    EXPECT_TRUE(journal.empty());
    // The flag decides only whether the refusal is logged. In both cases the result is null and A
    // stays current.
    EXPECT_EQ(Logged("State \"Grandchild\" is not a child of \"Machine\" StateMachine state change canceled."),
              GetParam().verbose);
    EXPECT_EQ(logged.empty(), !GetParam().verbose);
}

INSTANTIATE_TEST_SUITE_P(Verbosity, StateMachineRefusalTest,
                         ::testing::Values(RefusalCase{"Verbose", true}, RefusalCase{"Quiet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StateMachineTest, VerboseMachineLogsExitsAndEntries) {
    auto built = Build({"A", "B"});
    built.machine->initialState = built.states[0];
    built.machine->verbose = true;
    built.root->SetActive(true);
    app.RunFrame();
    built.states[1]->Set();
    EXPECT_TRUE(Logged("(+) Machine ENTERED state: A"));
    EXPECT_TRUE(Logged("(-) Machine EXITED state: A"));
    EXPECT_TRUE(Logged("(+) Machine ENTERED state: B"));
}

// Exit leaves A as any change does, handlers first and then deactivation, but enters nothing in
// its place. With no current state, setting A again is not refused as a change to itself.
TEST_F(StateMachineTest, ExitLeavesNoCurrentState) {
    auto built = Build({"A"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    built.machine->Exit();
    EXPECT_EQ(built.machine->CurrentState(), nullptr);
    EXPECT_FALSE(built.states[0]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active"}));
    EXPECT_EQ(built.states[0]->Set(), built.states[0]) << "entering again after Exit() is a change";
}

// The parent has no StateMachine, so Set has nothing to act on. It logs the error, with no verbose
// flag involved, and returns null.
TEST_F(StateMachineTest, SetOnAStateWithoutMachineLogsAnErrorAndChangesNothing) {
    auto& parent = CreateObject("NoMachine");
    auto& state = parent.CreateChild("Lonely").AddComponent<State>();
    EXPECT_EQ(state.Set(), nullptr);
    EXPECT_TRUE(Logged("States must be the child of a StateMachine to operate."));
}

// The change to C runs completely inside the enter handler of B. B has been entered by then, so it
// is also left properly before C is entered. The outer call returns C, the state that is current
// at the end, and not B, which was asked for.
TEST_F(StateMachineTest, ChangeFromAnEnterHandlerRunsAtOnceAndTheLastChangeWins) {
    auto built = Build({"A", "B", "C"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    built.states[1]->GetComponent<Handler>()->onEnter = [&] { built.states[2]->Set(); };
    EXPECT_EQ(built.states[1]->Set(), built.states[2]);
    EXPECT_EQ(built.machine->CurrentState(), built.states[2]);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active", "B:enter:active", "B:exit:active", "C:enter:active"}));
}

// A change asked for by the exit handler of A while the machine goes from A to B.
struct ExitChangeCase {
    const char* name;
    int askedFor; // index of the state the exit handler asks for (0 is A itself)
    int current;  // the one current state at the end
    std::vector<std::string> journal;
};
// Found and used by the test library to print the parameter. Without it the raw bytes of the
// struct would be printed, pointers included.
void PrintTo(const ExitChangeCase& value, std::ostream* out) { *out << value.name; }

class StateMachineExitChangeTest : public StateMachineTest, public ::testing::WithParamInterface<ExitChangeCase> {};

// The exit handler of A runs while the change to B is under way and before B is entered. A request
// made there can replace the target, but must neither leave A a second time nor leave two states
// active.
TEST_P(StateMachineExitChangeTest, ChangeFromAnExitHandlerLeavesOneActiveState) {
    auto built = Build({"A", "B", "C"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    auto* asked = built.states[static_cast<std::size_t>(GetParam().askedFor)];
    built.states[0]->GetComponent<Handler>()->onExit = [asked] { asked->Set(); };

    // The call for B returns the state that won, which in the first case is C.
    auto* result = built.states[1]->Set();

    auto* expected = built.states[static_cast<std::size_t>(GetParam().current)];
    EXPECT_EQ(result, expected);
    EXPECT_EQ(built.machine->CurrentState(), expected);
    // Every state is checked, because a state left active beside the current one would not show in
    // CurrentState.
    for (auto* state : built.states)
        EXPECT_EQ(state->GetSceneObject().ActiveSelf(), state == expected) << state->GetSceneObject().Name();
    EXPECT_EQ(journal, GetParam().journal) << "A is left once, and only the winning state is entered";
}

// Asking for C replaces B, which is then never entered. Asking for B, the target already, still
// enters it once. Asking for A, the state being left, does not cancel the change, so B is entered.
INSTANTIATE_TEST_SUITE_P(
    LastChangeWins, StateMachineExitChangeTest,
    ::testing::Values(ExitChangeCase{"AnotherState", 2, 2, {"A:exit:active", "C:enter:active"}},
                      ExitChangeCase{"TheStateAskedFor", 1, 1, {"A:exit:active", "B:enter:active"}},
                      ExitChangeCase{"TheStateBeingLeft", 0, 1, {"A:exit:active", "B:enter:active"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Exit has no target of its own, so the request of the handler supplies one. A is left once, and
// the machine ends in B instead of having no current state.
TEST_F(StateMachineTest, ChangeFromAnExitHandlerDuringExitWins) {
    auto built = Build({"A", "B"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    built.states[0]->GetComponent<Handler>()->onExit = [&] { built.states[1]->Set(); };
    built.machine->Exit();
    EXPECT_EQ(built.machine->CurrentState(), built.states[1]);
    EXPECT_FALSE(built.states[0]->GetSceneObject().ActiveSelf());
    EXPECT_TRUE(built.states[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active", "B:enter:active"}));
}

// Activating B calls OnEnable before the enter handlers of B, and the change to C happens there. B
// is current by then, so its exit handler runs, but its enter handlers are skipped. The journal
// therefore has "B:exit:active" without an entry of B before it.
TEST_F(StateMachineTest, ChangeFromAnActivationCallbackSkipsTheEnterHandlersOfTheStateLeft) {
    class ChangesOnEnable : public Component {
    public:
        State* next = nullptr;

    protected:
        void OnEnable() override {
            // The next state is assigned after the component has been added, so it may still be
            // null when the object is enabled.
            if (next) next->Set();
        }
    };
    auto built = Build({"A", "B", "C"});
    built.machine->initialState = built.states[0];
    built.root->SetActive(true);
    app.RunFrame();
    journal.clear();
    auto& changer = built.states[1]->GetSceneObject().AddComponent<ChangesOnEnable>();
    changer.next = built.states[2];
    EXPECT_EQ(built.states[1]->Set(), built.states[2]);
    EXPECT_EQ(built.machine->CurrentState(), built.states[2]);
    EXPECT_FALSE(built.states[1]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active", "B:exit:active", "C:enter:active"}));
}

// Leaving an outer state deactivates the inner machine with it. The inner machine must keep its
// current state through this, and must not go back to its initial state when the outer one is
// entered again.
TEST_F(StateMachineTest, NestedMachineKeepsItsStateWhenItsOuterStateIsLeftAndEntered) {
    auto outer = Build({"Screen", "Other"});
    outer.machine->initialState = outer.states[0];
    auto inner = Build({"First", "Second"}, &outer.states[0]->GetSceneObject());
    // The outer root is still inactive here, so the inner machine does not start yet and its
    // initialState can be set on the next line.
    inner.root->SetActive(true); // authored active inside the outer state
    inner.machine->initialState = inner.states[0];
    outer.root->SetActive(true);
    app.RunFrame();
    ASSERT_EQ(inner.machine->CurrentState(), inner.states[0]);
    // The inner machine is moved from First to Second, so a reset to the initial state would be
    // noticed later.
    inner.states[1]->Set();
    outer.states[1]->Set();
    app.RunFrame();
    journal.clear();

    outer.states[0]->Set();
    // Gives the inner machine frames in which a repeated first-frame entry would show up in the
    // journal.
    app.RunFrames(2);
    EXPECT_EQ(inner.machine->CurrentState(), inner.states[1]) << "the inner machine is not reset";
    EXPECT_TRUE(inner.states[1]->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(inner.states[0]->GetSceneObject().ActiveSelf());
    EXPECT_EQ(journal, (std::vector<std::string>{"Other:exit:active", "Screen:enter:active"}))
        << "no second first-frame entry of the inner initial state";
}

TEST_F(StateMachineTest, SetStateSwitchesOtherMachinesWhenItsStateIsEntered) {
    auto panel = Build({"Hidden", "Shown"});
    panel.machine->initialState = panel.states[0];
    auto screen = Build({"Menu", "Game"});
    screen.machine->initialState = screen.states[0];
    auto& setter = screen.states[1]->GetSceneObject().AddComponent<SetState>();
    // The first descriptor names no machine, and its state is already the current one. It must not
    // stop the second from being applied, so entering Game switches the panel to Shown.
    setter.stateDescriptors = {{nullptr, panel.states[0]}, {panel.machine, panel.states[1]}};
    panel.root->SetActive(true);
    screen.root->SetActive(true);
    app.RunFrame();

    screen.states[1]->Set();
    EXPECT_EQ(panel.machine->CurrentState(), panel.states[1]);
}

TEST_F(StateMachineTest, SetStateComponentAppliesItsDescriptorsInOrder) {
    auto panel = Build({"A", "B", "C"});
    panel.machine->initialState = panel.states[0];
    panel.root->SetActive(true);
    app.RunFrame();
    auto& button = CreateObject("Button").AddComponent<SetStateComponent>();
    // Both descriptors aim at the same machine, so their order decides the result: B is fully
    // entered and left before C is entered. In the reverse order the panel would end in B.
    button.stateDescriptors = {{panel.machine, panel.states[1]}, {panel.machine, panel.states[2]}};
    journal.clear();
    button.SetState();
    EXPECT_EQ(panel.machine->CurrentState(), panel.states[2]);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:exit:active", "B:enter:active", "B:exit:active", "C:enter:active"}));
}

} // namespace
