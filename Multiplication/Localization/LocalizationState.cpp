/*
 * Passes Set on to the State on the same scene object and returns its result, or null when there
 * is no State.
 */
#include "Multiplication/Localization/LocalizationState.h"

#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Multiplication::Localization {

Infrastructure::State* LocalizationState::Set() {
    auto* state = GetComponent<Infrastructure::State>();
    return state ? state->Set() : nullptr;
}

} // namespace Hollowpine::Multiplication::Localization
