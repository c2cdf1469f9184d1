#pragma once
// Switches machines when told to, typically by a button or another editor event.
#include "Engine/Core/Component.h"
#include "Infrastructure/StateDescriptor.h"

#include <vector>

namespace Hollowpine::Infrastructure {

class SetStateComponent : public Engine::Component {
public:
    std::vector<StateDescriptor> stateDescriptors;

    void SetState();
};

} // namespace Hollowpine::Infrastructure
