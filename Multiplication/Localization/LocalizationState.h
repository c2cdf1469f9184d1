#pragma once
// Marks a state of a state machine as the one for a locale; it sits beside the
// State on the same scene object.
#include "Engine/Core/Component.h"
#include "Engine/Localization/Locale.h"
#include "Infrastructure/State.h"

namespace Hollowpine::Multiplication::Localization {

class LocalizationState : public Engine::Component {
  public:
    // Editor field: the locale this state is for.
    Engine::Locale locale;

    [[nodiscard]] const Engine::Locale& Locale() const { return locale; }
    // Makes the State on this scene object its machine's current state.
    Infrastructure::State* Set();
};

} // namespace Hollowpine::Multiplication::Localization
