#pragma once
// The wait every dialog makes for its first answer: a tap on its confirming or its
// declining button, or the back key (which declines). When the buttons go away first
// (their scene was unloaded), the answer is None.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::UI::Dialogs {

enum class DialogAnswer { None, Confirmed, Declined };

// Without a declining button the back key ends the wait with None, as leaving would.
[[nodiscard]] Engine::Task<DialogAnswer> WaitForAnswer(Engine::Ref<Engine::Button> confirm,
                                                       Engine::Ref<Engine::Button> decline);

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
