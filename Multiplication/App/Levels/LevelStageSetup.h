#pragma once
// Building a stage container from code: each stage is a child scene object carrying a
// State and the stage component; the container carries the StateMachine. Add every
// stage before the container is first active, since the state machine collects its
// states when it is created; the first stage added becomes its initial state.
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"

#include <string>

namespace Hollowpine::Multiplication::App::Levels {

struct LevelStageSetup {
    // The state machine of a container object, added when missing.
    static Infrastructure::StateMachine& MachineOf(Engine::SceneObject& container) {
        return container.GetOrAddComponent<Infrastructure::StateMachine>();
    }

    // A new stage of type S on a new child named `name` (the runner reads the names
    // "Tutorial" and "ResolveTasksStage"); set its fields on the returned component.
    template <class S> static S& AddStage(Engine::SceneObject& container, std::string name) {
        auto& machine = MachineOf(container);
        auto& child = container.CreateChild(std::move(name));
        auto& state = child.AddComponent<Infrastructure::State>();
        if (!machine.initialState) machine.initialState = &state;
        return child.AddComponent<S>();
    }
};

} // namespace Hollowpine::Multiplication::App::Levels
