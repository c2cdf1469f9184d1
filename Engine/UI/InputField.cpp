/*
 * Keeps one line of text as UTF-8 but edits it by code point: typing, erasing and caret moves
 * decode to UTF-32, work on indexes there and encode any changed text back. Replaced and typed
 * text goes through one filter for content type and length. Gaining focus opens two input
 * subscriptions, which last until editing ends or the component is destroyed. Each change updates
 * the text and caret, then the shown fields, and only then tells observers, so a handler reads the
 * new state.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::u32string InputField::Filter(std::u32string text) const {
    std::erase_if(text, [this](char32_t c) {
        if (c < 0x20 || c == 0x7F) return true;  // one line: no breaks, tabs or control characters
        // Only the ASCII digits pass, so signs and separators go too: "-1,5" becomes "15".
        if (contentType == InputContentType::IntegerNumber) return c < U'0' || c > U'9';
        return false;
    });
    // Cut after the unwanted characters are gone, so they use up none of the limit: with integers
    // and a limit of 3, "1a234" gives "123".
    if (characterLimit > 0 && text.size() > static_cast<std::size_t>(characterLimit))
        text.resize(static_cast<std::size_t>(characterLimit));
    return text;
}

void InputField::Set(std::string text, bool notify) {
    const std::u32string filtered = Filter(Utf8::Decode(text));
    std::string value = Utf8::Encode(filtered);
    caret_ = static_cast<int>(filtered.size());
    // The same text again raises no event, but the caret has moved to the end and must still be
    // shown.
    if (value == text_) {
        Refresh();
        return;
    }
    text_ = std::move(value);
    Refresh();
    if (notify) onValueChanged_.OnNext(text_);
}

void InputField::SetCaretPosition(int position) {
    caret_ = std::clamp(position, 0, static_cast<int>(Utf8::Decode(text_).size()));
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable() || !IsActiveAndEnabled()) return;
    // Set before the selection changes, so that a nested call stops at the guard above.
    focused_ = true;
    caret_ = static_cast<int>(Utf8::Decode(text_).size());
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&GetSceneObject());
    typing_ = Input::TextInput().Subscribe([this](const std::string& typed) { TypeText(typed); });
    keys_ = Input::KeyDown().Subscribe([this](Key key) { PressKey(key); });
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Ending the edit first lowers focused_, so a deselection caused by the lines below finds
    // nothing to end and onEndEdit_ fires once. The selection is cleared only if it is still this
    // object, since an observer may have moved it.
    EndEdit();
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() == &GetSceneObject())
        events->SetSelected(nullptr);
}

void InputField::EndEdit() {
    if (!focused_) return;
    focused_ = false;
    typing_.Dispose();
    keys_.Dispose();
    Refresh();
    onEndEdit_.OnNext(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    ActivateInputField();
}

// The selection is already changing here, so it is left alone.
void InputField::OnDeselect() { EndEdit(); }

void InputField::TypeText(const std::string& utf8) {
    if (!focused_) return;
    std::u32string text = Utf8::Decode(text_);
    const std::u32string typed = Utf8::Decode(utf8);
    const auto at = static_cast<std::size_t>(std::clamp(caret_, 0, static_cast<int>(text.size())));
    std::u32string joined = text.substr(0, at) + typed + text.substr(at);
    // The whole joined text is filtered and the length difference moves the caret: "ab" with the
    // caret at 1 and "x\ty" typed gives "axyb", so 2 are added and the caret lands at 3.
    const std::u32string filtered = Filter(joined);
    // Characters that were dropped (over the limit, not allowed) do not move the caret.
    const int added = static_cast<int>(filtered.size()) - static_cast<int>(text.size());
    if (added <= 0 && filtered == text) return;
    caret_ = std::clamp(static_cast<int>(at) + std::max(added, 0), 0, static_cast<int>(filtered.size()));
    text_ = Utf8::Encode(filtered);
    Refresh();
    onValueChanged_.OnNext(text_);
}

void InputField::PressKey(Key key) {
    if (!focused_) return;
    std::u32string text = Utf8::Decode(text_);
    const int length = static_cast<int>(text.size());
    caret_ = std::clamp(caret_, 0, length);
    switch (key) {
    case Key::Backspace:
        if (caret_ == 0) return;
        text.erase(static_cast<std::size_t>(caret_ - 1), 1);
        --caret_;
        break;
    case Key::Delete:
        if (caret_ >= length) return;
        text.erase(static_cast<std::size_t>(caret_), 1);
        break;
    // Caret moves return early because the text stays the same and no change is reported;
    // SetCaretPosition clamps at both ends.
    case Key::Left: SetCaretPosition(caret_ - 1); return;
    case Key::Right: SetCaretPosition(caret_ + 1); return;
    case Key::Home: SetCaretPosition(0); return;
    case Key::End: SetCaretPosition(length); return;
    case Key::Enter: DeactivateInputField(); return;
    default: return;
    }
    text_ = Utf8::Encode(text);
    Refresh();
    onValueChanged_.OnNext(text_);
}

void InputField::Refresh() {
    if (Text* field = textComponent.Get()) {
        // Without rich text, typed tags show as plain characters.
        field->richText = false;
        field->wrap = false;
        field->SetText(text_);
        const bool caretShown = focused_ && std::fmod(Time::UnscaledTime(), 1.0) < 0.5;
        field->caretIndex = caretShown ? caret_ : -1;
    }
    // Focus hides the placeholder even while the text is empty.
    if (Text* hint = placeholder.Get()) hint->GetSceneObject().SetActive(text_.empty() && !focused_);
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    Refresh();
    // The caret shows for the first half of every second.
    const double phase = std::fmod(Time::UnscaledTime(), 1.0);
    // Wakes at the caret's next switch instead of on every frame: both phase 0.2 and phase 0.7
    // wait 0.3 seconds.
    FrameRequests::WakeAfter(phase < 0.5 ? 0.5 - phase : 1.0 - phase);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnDestroy() {
    // Both callbacks hold this object's pointer, so they go before the subjects complete.
    typing_.Dispose();
    keys_.Dispose();
    onValueChanged_.OnCompleted();
    onEndEdit_.OnCompleted();
}

} // namespace Engine
