#pragma once
// Waits the level stages share.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::Levels {

struct StageWaits {
    // The next click of the button, errors suppressed: also ends (without error) when the
    // button is destroyed meanwhile, and at once when there is no button.
    static Engine::Task<void> NextClickSuppressed(Engine::Ref<Engine::Button> button);
};

} // namespace Hollowpine::Multiplication::App::Levels
