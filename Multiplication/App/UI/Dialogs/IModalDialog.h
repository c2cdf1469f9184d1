#pragma once
// The contract of every awaitable dialog: show it, and get one result.
#include "Engine/Async/Task.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogResult.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class IModalDialog {
  public:
    virtual ~IModalDialog() = default;
    // With autoHide the dialog plays its closing and hides itself before returning;
    // without, it returns at the first answer and stays on screen for its owner.
    virtual Engine::Task<ModalDialogResult> Show(bool autoHide) = 0;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
