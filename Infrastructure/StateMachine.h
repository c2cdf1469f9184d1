#pragma once
// A component whose states are the direct children of its scene object that carry
// a State. Exactly one state is current after the first frame: its scene object is
// active and the other states' objects are inactive. Changes run at once, also
// when asked for from inside an enter or exit handler (the last change wins): a
// change asked for while the current state is being left enters its state at once,
// the state being left is still left only once, and the change under way then stops
// without entering its own state.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/State.h"

#include <cstdint>
#include <vector>

namespace Hollowpine::Infrastructure {

class StateMachine : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<State> initialState;
    // Logs every change and every refused change.
    bool verbose = false;

    // Switches to the state; the new current state, or nullptr when refused (the
    // state is current already, or is not a direct child).
    State* ChangeState(State* state);
    // Leaves the current state; none is current afterwards.
    void Exit();
    // The direct children that carry a State, in child order.
    [[nodiscard]] std::vector<State*> DiscoverStates() const;

    [[nodiscard]] State* CurrentState() const { return currentState.Get(); }
    [[nodiscard]] State* InitialState() const { return initialState.Get(); }
    // The states collected on creation.
    [[nodiscard]] const std::vector<Engine::Ref<State>>& States() const { return states; }

protected:
    void Awake() override;
    void Start() override;

private:
    void ExitCurrent();
    Engine::Ref<State> currentState;
    // The state whose exit handlers are running, and a count of the changes begun.
    Engine::Ref<State> exiting;
    std::uint64_t changes = 0;
    std::vector<Engine::Ref<State>> states;
};

} // namespace Hollowpine::Infrastructure
