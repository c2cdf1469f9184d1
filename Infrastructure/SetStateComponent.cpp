/*
 * Hands its list to ApplyStateDescriptors(), which copies it before changing any state.
 */
#include "Infrastructure/SetStateComponent.h"

#include "Infrastructure/SetState.h"

namespace Hollowpine::Infrastructure {

void SetStateComponent::SetState() { ApplyStateDescriptors(stateDescriptors); }

} // namespace Hollowpine::Infrastructure
