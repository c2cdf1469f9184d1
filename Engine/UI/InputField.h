#pragma once
// A one-line text box. Tapping it gives it the keyboard focus (through the event
// system); typed text goes in at the caret, Backspace and Delete remove around it,
// Left, Right, Home and End move it, Enter ends the editing, and so does a tap
// elsewhere. The text field shows the text with a blinking caret while focused, the
// placeholder while the text is empty.
#include "Engine/Input/InputEvent.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/Selectable.h"

#include <string>

namespace Engine {

class Text;

enum class InputContentType { Standard, IntegerNumber };

class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    int characterLimit = 0;  // code points; 0 for no limit
    InputContentType contentType = InputContentType::Standard;

    [[nodiscard]] const std::string& GetText() const { return text_; }
    // Replaces the text (cut to the limit and the content type); the caret goes to the end.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    [[nodiscard]] Observable<std::string> OnValueChangedAsObservable() const { return onValueChanged_.AsObservable(); }
    // The text when editing ends (Enter, or the focus going elsewhere).
    [[nodiscard]] Observable<std::string> OnEndEditAsObservable() const { return onEndEdit_.AsObservable(); }

    [[nodiscard]] bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Code points before the caret.
    [[nodiscard]] int CaretPosition() const { return caret_; }
    void SetCaretPosition(int position);

    void OnPointerClick(PointerEventData& event) override;
    void OnDeselect() override;

    // Editing, as the keyboard does it (public for automation).
    void TypeText(const std::string& utf8);
    void PressKey(Key key);

protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(std::string text, bool notify);
    [[nodiscard]] std::u32string Filter(std::u32string text) const;
    void Refresh();
    void EndEdit();

    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
    Disposable keys_;
    Disposable typing_;
    Subject<std::string> onValueChanged_;
    Subject<std::string> onEndEdit_;
};

} // namespace Engine
