#pragma once
// A question with OK and Cancel. The back key answers Cancel; a dialog whose buttons
// go away while it waits (its scene was unloaded) ends Aborted.
#include "Multiplication/App/UI/Dialogs/ModalDialog.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class OkCancelModalDialog : public ModalDialog {
  public:
    Engine::Task<ModalDialogResult> Show(bool autoHide) override;
    // Between the opening and the answer.
    [[nodiscard]] bool IsWaitingForAnswer() const { return waiting; }

  private:
    bool waiting = false;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
