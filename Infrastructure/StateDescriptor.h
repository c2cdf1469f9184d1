#pragma once
#include "Engine/Core/Object.h"

namespace Hollowpine::Infrastructure {

class StateMachine;
class State;

// A state to switch a machine to.
struct StateDescriptor {
    Engine::Ref<Hollowpine::Infrastructure::StateMachine> StateMachine;
    Engine::Ref<Hollowpine::Infrastructure::State> State;
};

} // namespace Hollowpine::Infrastructure
