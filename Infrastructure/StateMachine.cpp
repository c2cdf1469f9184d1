#include "Infrastructure/StateMachine.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

#include <utility>

namespace Hollowpine::Infrastructure {
namespace {
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
} // namespace

std::vector<State*> StateMachine::DiscoverStates() const {
    std::vector<State*> found;
    const auto& object = GetSceneObject();
    for (int index = 0; index < object.ChildCount(); ++index)
        if (auto* state = object.GetChild(index)->GetComponent<State>()) found.push_back(state);
    return found;
}

void StateMachine::Awake() {
    states.clear();
    for (auto* state : DiscoverStates()) states.emplace_back(state);
    // Only the initial state keeps its authored flag until the first frame.
    for (auto& state : states)
        if (state && !(state == initialState)) state->GetSceneObject().SetActive(false);
}

void StateMachine::Start() {
    if (auto* initial = initialState.Get()) {
        ChangeState(initial);
        return;
    }
    Engine::Log::Error("Initial state is not setup for " + GetSceneObject().Name() + " state machine.");
}

State* StateMachine::ChangeState(State* state) {
    const std::string& machineName = GetSceneObject().Name();
    if (!state) {
        if (verbose) Engine::Log::Information("State change to no state ignored. State machine " + Quoted(machineName) + ".");
        return nullptr;
    }
    auto* current = currentState.Get();
    if (current && current == state) {
        if (verbose)
            Engine::Log::Information("State change ignored. State machine " + Quoted(machineName) + " already in " +
                                     Quoted(state->GetSceneObject().Name()) + " state.");
        return nullptr;
    }
    if (state->GetSceneObject().Parent() != &GetSceneObject()) {
        if (verbose)
            Engine::Log::Information("State " + Quoted(state->GetSceneObject().Name()) + " is not a child of " +
                                     Quoted(machineName) + " StateMachine state change canceled.");
        return nullptr;
    }
    // A change asked for by a handler on the way runs at once and is the last one: this
    // change then goes no further.
    const auto change = ++changes;
    ExitCurrent();
    if (changes != change) return currentState.Get();
    currentState = state;
    if (verbose) Engine::Log::Information("(+) " + machineName + " ENTERED state: " + state->GetSceneObject().Name());
    state->GetSceneObject().SetActive(true);
    if (changes != change) return currentState.Get(); // an activation callback changed it
    state->OnEnter();
    return currentState.Get();
}

void StateMachine::Exit() {
    ++changes;
    ExitCurrent();
}

void StateMachine::ExitCurrent() {
    auto* current = currentState.Get();
    // A handler of the state being left asked for a change: the outer exit finishes leaving it.
    if (!current || current == exiting.Get()) return;
    if (verbose)
        Engine::Log::Information("(-) " + GetSceneObject().Name() + " EXITED state: " + current->GetSceneObject().Name());
    Engine::Ref<State> leaving = current;
    auto outer = std::exchange(exiting, leaving);
    current->OnExit();
    if (auto* left = leaving.Get()) left->GetSceneObject().SetActive(false);
    exiting = outer;
    if (currentState == leaving) currentState.Reset();
}

} // namespace Hollowpine::Infrastructure
