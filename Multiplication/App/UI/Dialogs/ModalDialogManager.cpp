#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Multiplication/App/UI/Dialogs/ModalDialog.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

namespace {

IModalDialog& DialogIn(Engine::SceneObject& object) {
    auto* dialog = object.GetComponentInChildren<ModalDialog>(true);
    if (!dialog) throw Engine::InvalidOperationException("The dialog template holds no modal dialog.");
    return *dialog;
}

// Catches every tap on the screen from the moment the dialog is asked for until the
// dialog itself shows something that takes taps (its dimmed backdrop, from the first
// frame it is shown, at any alpha of its fade); from then on the dialog decides, and
// once it has hidden again the screen below is free.
class TapsBlockedUntilShown final : public Engine::Image {
  protected:
    void LateUpdate() override {
        if (!raycastTarget) return;
        for (auto* graphic : GetSceneObject().GetComponentsInChildren<Engine::Graphic>(false))
            if (graphic != this && graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
                Engine::CanvasGroup::BlocksRaycastsFor(graphic->GetSceneObject())) {
                raycastTarget = false;
                return;
            }
    }
};

// Takes a Ref, as the layer may be gone by the time the body runs.
Engine::Task<void> ShowAndForget(Engine::Ref<Engine::SceneObject> layer) {
    try {
        auto* object = layer.Get();
        if (!object) co_return;
        co_await ModalDialogManager::ShowAndDestory(DialogIn(*object), *object);
    } catch (const Engine::OperationCanceledException&) {
        // Nobody waits for this answer.
    }
}

} // namespace

Engine::SceneObject& ModalDialogManager::CreateDialogLayer() {
    auto& layer = Engine::SceneManager::ActiveScene().CreateObject("ModalDialog");
    layer.AddComponent<Engine::RectTransform>();
    layer.AddComponent<Engine::Canvas>().sortingOrder = DialogSortingOrder;
    BlockTapsBelow(layer);
    return layer;
}

void ModalDialogManager::BlockTapsBelow(Engine::SceneObject& layer) {
    // The layer's rectangle is its canvas, the whole screen.
    (void)layer.GetOrAddComponent<Engine::RectTransform>();
    if (layer.GetComponent<TapsBlockedUntilShown>()) return;
    auto& blocker = layer.AddComponent<TapsBlockedUntilShown>();
    blocker.color = Engine::Color::Clear();
}

Engine::SceneObject& ModalDialogManager::Instantiate(const DialogTemplate& dialogTemplate) {
    // Checked before the layer is made, so an empty template leaves no bare canvas in the scene.
    if (!dialogTemplate) throw Engine::ArgumentNullException("dialogTemplate");
    auto& layer = CreateDialogLayer();
    // The object the template returns is ignored: the layer above it is what gets searched and
    // destroyed.
    dialogTemplate(layer);
    return layer;
}

Engine::Task<ModalDialogResult> ModalDialogManager::ShowModal(DialogTemplate dialogTemplate) {
    auto& layer = Instantiate(dialogTemplate);
    co_return co_await ShowAndDestory(DialogIn(layer), layer);
}

// The template runs inside this call, so an empty one throws to the caller and not into the
// forgotten task.
void ModalDialogManager::InstantiateDialogAndShowModal() {
    ShowAndForget(Engine::Ref<Engine::SceneObject>(&Instantiate(modalDialogTemplate))).Forget();
}

Engine::Task<ModalDialogResult> ModalDialogManager::ShowAndDestory(IModalDialog& dialog,
                                                                  Engine::SceneObject& dialogObject) {
    Engine::Ref<Engine::SceneObject> object(&dialogObject);
    const ModalDialogResult result = co_await dialog.Show(true);
    if (auto* still = object.Get()) Engine::Destroy(still);
    co_return result;
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
