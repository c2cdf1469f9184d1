#pragma once
// Creates a dialog from its template over the current screen, waits for its answer and
// removes it again. Each created dialog lives for one showing, on its own canvas drawn
// above every screen; it goes with the scene, so an unloaded scene aborts it.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogResult.h"

#include <functional>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class IModalDialog;

// Builds a dialog under the given parent and returns its object, which carries (or
// holds below) the dialog component.
using DialogTemplate = std::function<Engine::SceneObject&(Engine::SceneObject& parent)>;

class ModalDialogManager : public Engine::Component {
  public:
    // Drawn above the screens' own canvases.
    static constexpr int DialogSortingOrder = 1000;

    // Editor field.
    DialogTemplate modalDialogTemplate;

    // Creates the dialog, shows it (hiding itself at the end), waits, destroys it.
    static Engine::Task<ModalDialogResult> ShowModal(DialogTemplate dialogTemplate);
    Engine::Task<ModalDialogResult> ShowModal() { return ShowModal(modalDialogTemplate); }
    // The same for a button: nobody waits, the result is dropped.
    void InstantiateDialogAndShowModal();
    // Shows an existing dialog (hiding itself at the end), then destroys its object.
    static Engine::Task<ModalDialogResult> ShowAndDestory(IModalDialog& dialog, Engine::SceneObject& dialogObject);

    // A root object of the active scene with a canvas above the screens, for a dialog
    // that is not created by the manager; destroying it removes the dialog.
    static Engine::SceneObject& CreateDialogLayer();
    // Makes the whole layer catch taps from this very frame, before its dialog has shown
    // (a second quick tap on what asked for it must not ask again).
    static void BlockTapsBelow(Engine::SceneObject& layer);
    // The template built on a fresh dialog layer; the layer is returned.
    static Engine::SceneObject& Instantiate(const DialogTemplate& dialogTemplate);
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
