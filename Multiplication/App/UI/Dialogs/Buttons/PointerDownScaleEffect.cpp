/*
 * Pressing saves the current scale and takes a fixed amount off each axis, not a percentage: 1
 * becomes 0.97 and 2 becomes 1.97. Releasing writes the saved scale back.
 */
#include "Multiplication/App/UI/Dialogs/Buttons/PointerDownScaleEffect.h"

#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

void PointerDownScaleEffect::OnPointerDown(Engine::PointerEventData&) {
    auto& transform = GetTransform();
    scaleBeforeChanges = transform.LocalScale();
    transform.SetLocalScale(scaleBeforeChanges - Engine::Vector3{PressedShrink, PressedShrink, PressedShrink});
}

void PointerDownScaleEffect::OnPointerUp(Engine::PointerEventData&) { GetTransform().SetLocalScale(scaleBeforeChanges); }

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
