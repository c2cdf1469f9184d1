#pragma once
// The keyboard of a desktop answers too, through the same buttons a finger taps (so a
// key does nothing while its button cannot be tapped): on the keypad the digit keys,
// Backspace and Enter; on the choice panel the digit keys 1 to 4 choose an option.
// It listens only while the input method's object is active.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Reactive/Disposable.h"

#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

class ProblemInputMethodComponent;

class KeyboardShortcuts : public Engine::Component {
  public:
    // Editor field; defaults to the input method on the same object.
    Engine::Ref<ProblemInputMethodComponent> input;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnText(const std::string& typed);
    void OnKey(Engine::Key key);
    Engine::CompositeDisposable listening;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
