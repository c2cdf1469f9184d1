#pragma once
// One state of a StateMachine: a component on a direct child of the machine's
// scene object. Set() makes it the machine's current state.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/Reactive/Unit.h"

namespace Hollowpine::Infrastructure {

class StateMachine;

class State : public Engine::Component {
public:
    // Asks the owning machine to change to this state; the new current state, or
    // nullptr when the change was refused or there is no machine.
    State* Set();

    // Raised after the enter handlers have run.
    [[nodiscard]] Engine::Observable<Engine::Unit> Enter() const { return enter_.AsObservable(); }

    // The machine calls these: they tell the handlers on this state's own scene object.
    void OnEnter();
    void OnExit();

    // The machine on the parent scene object (looked up once, then cached), or nullptr.
    [[nodiscard]] StateMachine* GetStateMachine();

private:
    Engine::Ref<StateMachine> stateMachine;
    Engine::Subject<Engine::Unit> enter_;
};

} // namespace Hollowpine::Infrastructure
