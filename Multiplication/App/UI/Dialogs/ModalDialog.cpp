/*
 * Puts a dialog into its resting state when the component starts: nothing subscribed and the
 * content hidden.
 */
#include "Multiplication/App/UI/Dialogs/ModalDialog.h"

#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

void ModalDialog::Start() {
    subscriptions.Clear();
    if (auto* shown = content.Get()) shown->SetActive(false);
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
