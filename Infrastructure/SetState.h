#pragma once
// Switches other machines when the state it sits on is entered.
#include "Engine/Core/Component.h"
#include "Infrastructure/IStateEnterHandler.h"
#include "Infrastructure/StateDescriptor.h"

#include <vector>

namespace Hollowpine::Infrastructure {

class SetState : public Engine::Component, public IStateEnterHandler {
public:
    std::vector<StateDescriptor> stateDescriptors;

    void OnEnterState() override;
};

// Applies a list of state changes in order, skipping descriptors without a machine.
void ApplyStateDescriptors(const std::vector<StateDescriptor>& descriptors);

} // namespace Hollowpine::Infrastructure
