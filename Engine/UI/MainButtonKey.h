#pragma once
// Enter and Space press the screen's main button (Continue, OK, the check mark), as a tap
// at its centre would: only while the button can be tapped and nothing covers it, so the
// OK of a dialog takes the key from the screen below. While a text field is being
// edited the keys are the field's. One key press presses one button at most.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {

class Button;

// Whether a tap at the centre of the button would reach it now: active, interactable and
// not covered (by a dialog, the pause). A key that stands for a tap asks this first.
[[nodiscard]] bool CanBeTappedNow(const Button& button);

class MainButtonKey : public Component {
public:
    // Editor field; defaults to the button on the same object.
    Ref<Button> button;

    // Whether a tap at the centre of the button would reach it now.
    [[nodiscard]] bool CanPress() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
