#pragma once
// The base of the controls (buttons, toggles, drop-downs, input fields): an
// interactable flag that canvas groups above can veto, and a tint on a target
// graphic for the normal, pressed and disabled looks.
#include "Engine/Core/Component.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/PointerEvents.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // The control's own flag.
    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // The own flag, and every canvas group above allows interaction.
    [[nodiscard]] bool IsInteractable() const;
    [[nodiscard]] bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;
    void Update() override { ApplyTint(); }
    void ApplyTint();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    mutable CanvasGroupChain groups_;  // asked every frame by the tint
};

} // namespace Engine
