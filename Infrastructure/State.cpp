/*
 * Links a state to the machine on its parent object and passes enter and exit on to the handlers
 * beside it. Set only asks: the machine's ChangeState decides, leaves the old state, activates
 * this object and then calls OnEnter. OnExit runs before the machine deactivates the object.
 */
#include "Infrastructure/State.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/IStateEnterHandler.h"
#include "Infrastructure/IStateExitHandler.h"
#include "Infrastructure/StateMachine.h"

namespace Hollowpine::Infrastructure {

StateMachine* State::GetStateMachine() {
    if (auto* cached = stateMachine.Get()) return cached;
    auto* parent = GetSceneObject().Parent();
    auto* machine = parent ? parent->GetComponent<StateMachine>() : nullptr;
    // A failed lookup stores null, so the next call searches again; only a machine that was found
    // is cached.
    stateMachine = machine;
    return machine;
}

State* State::Set() {
    auto* machine = GetStateMachine();
    if (!machine) {
        Engine::Log::Error("States must be the child of a StateMachine to operate.");
        return nullptr;
    }
    return machine->ChangeState(this);
}

void State::OnEnter() {
    // Handlers may change the components of the object: walk a snapshot, by handle.
    std::vector<Engine::Ref<Engine::Component>> components(GetSceneObject().Components().begin(),
                                                           GetSceneObject().Components().end());
    for (auto& component : components)
        if (auto* handler = dynamic_cast<IStateEnterHandler*>(component.Get())) handler->OnEnterState();
    // Raised last, so subscribers see what the enter handlers have done.
    enter_.OnNext();
}

void State::OnExit() {
    // A snapshot for the same reason as in OnEnter: an exit handler may add or remove components
    // during the walk.
    std::vector<Engine::Ref<Engine::Component>> components(GetSceneObject().Components().begin(),
                                                           GetSceneObject().Components().end());
    for (auto& component : components)
        if (auto* handler = dynamic_cast<IStateExitHandler*>(component.Get())) handler->OnExitState();
}

} // namespace Hollowpine::Infrastructure
