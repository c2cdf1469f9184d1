/*
 * Shows a control's state as a tint on its graphic: pointer and enabling events change the flags,
 * and ApplyTint picks the colour from them again.
 */
#include "Engine/UI/Selectable.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/CanvasGroup.h"

namespace Engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Dropped here, so that a control disabled while held does not look pressed once it is enabled
    // again.
    if (!interactable) pressed_ = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::InteractableFor(groups_.Of(GetSceneObject()));
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pressed_ = false;
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic) return;
    // Checked first, so a veto from a canvas group hides the pressed look too.
    if (!IsInteractable()) graphic->SetTransitionTint(colors.disabledColor);
    else if (pressed_) graphic->SetTransitionTint(colors.pressedColor);
    else graphic->SetTransitionTint(colors.normalColor);
}

} // namespace Engine
