#pragma once
// The keyboard of a desktop answers too, through the same buttons a finger taps (so a
// key does nothing while its button cannot be tapped): on the keypad the digit keys,
// Backspace and Enter. On the choice panel the digits type a number, as they would on
// the keypad: the options whose numbers begin with what was typed light up, and the
// option with the typed number is chosen as soon as no other option begins with those
// digits (or with Enter); Backspace clears what was typed. F1 to F4 choose an option by
// its place. It listens only while the input method's object is active.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Reactive/Disposable.h"

#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

class ChoiceSelectionTaskPanel;
class OptionButton;
class ProblemInputMethodComponent;

class KeyboardShortcuts : public Engine::Component {
  public:
    // Editor field; defaults to the input method on the same object.
    Engine::Ref<ProblemInputMethodComponent> input;

    // The digits typed for the choice panel's current ask (empty when none).
    [[nodiscard]] const std::string& Typed() const { return typed; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void OnText(const std::string& typedText);
    void OnKey(Engine::Key key);
    void TypeOnChoicePanel(ChoiceSelectionTaskPanel& choice, char digit);
    void ChooseTyped(ChoiceSelectionTaskPanel& choice);
    void Choose(ChoiceSelectionTaskPanel& choice, OptionButton& option);
    void SetTyped(ChoiceSelectionTaskPanel& choice, std::string digits);
    [[nodiscard]] ChoiceSelectionTaskPanel* Choice() const;

    Engine::CompositeDisposable listening;
    std::string typed;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
