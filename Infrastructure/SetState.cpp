#include "Infrastructure/SetState.h"

#include "Infrastructure/StateMachine.h"

namespace Hollowpine::Infrastructure {

void ApplyStateDescriptors(const std::vector<StateDescriptor>& descriptors) {
    // A copy: a change may destroy the component that holds the list.
    const auto snapshot = descriptors;
    for (const auto& descriptor : snapshot)
        if (auto* machine = descriptor.StateMachine.Get()) machine->ChangeState(descriptor.State.Get());
}

void SetState::OnEnterState() { ApplyStateDescriptors(stateDescriptors); }

} // namespace Hollowpine::Infrastructure
