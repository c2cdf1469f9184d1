#include "Multiplication/App/Levels/StageWaits.h"

#include "Engine/UI/Button.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<void> StageWaits::NextClickSuppressed(Engine::Ref<Engine::Button> button) {
    auto* target = button.Get();
    if (!target) co_return;
    try {
        co_await target->OnClickAsync();
    } catch (...) {
        // A destroyed button ends the wait like a click.
    }
}

} // namespace Hollowpine::Multiplication::App::Levels
