/*
 * Turns typed text and key presses into presses of the panel's own buttons. Digits arrive through
 * the text stream, while Enter, Backspace and F1 to F4 arrive through the key stream, and both
 * look at the type of the input method to decide what they mean. On a choice panel the typed
 * digits and the lit options change together through SetTyped, and a choice goes through Choose.
 */
#include "Multiplication/App/TaskPanel/KeyboardShortcuts.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Text/Utf8.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/MainButtonKey.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"

namespace Hollowpine::Multiplication::App::TaskPanel {
namespace {

// Compares decimal text, not values: "1" begins 1 and 12, but "2" does not begin 12.
bool BeginsWith(const OptionButton& option, const std::string& digits) {
    return std::to_string(option.Value()).rfind(digits, 0) == 0;
}

// The options a finger could tap now whose numbers begin with the digits.
int CountBeginningWith(const ChoiceSelectionTaskPanel& choice, const std::string& digits) {
    int count = 0;
    for (const auto& option : choice.optionButtons)
        if (option && option->Interactable() && BeginsWith(*option, digits)) ++count;
    return count;
}

// The whole number must match. With 4 and 42 on offer, "4" finds the 4 although 42 begins with it
// too.
OptionButton* OptionNumbered(const ChoiceSelectionTaskPanel& choice, const std::string& digits) {
    for (const auto& option : choice.optionButtons)
        if (option && option->Interactable() && std::to_string(option->Value()) == digits) return option.Get();
    return nullptr;
}

// A key stands for a finger: where a finger could not tap (the pause, a dialog over the
// panel), the key does nothing either.
void PressIfTappable(Engine::Button* button) {
    if (button && Engine::CanBeTappedNow(*button)) button->Press();
}

bool AnyOptionTappable(const ChoiceSelectionTaskPanel& choice) {
    for (const auto& option : choice.optionButtons)
        if (auto* button = option ? option->button.Get() : nullptr; button && Engine::CanBeTappedNow(*button))
            return true;
    return false;
}

// Weaker than AnyOptionTappable: an option can be waiting for an answer while a pause or a dialog
// keeps fingers off it. That difference decides whether typed digits are dropped or kept.
bool AnyOptionWaits(const ChoiceSelectionTaskPanel& choice) {
    for (const auto& option : choice.optionButtons)
        if (option && option->Interactable()) return true;
    return false;
}

} // namespace

void KeyboardShortcuts::Awake() {
    if (!input) input = GetSceneObject().GetComponent<ProblemInputMethodComponent>();
}

void KeyboardShortcuts::OnEnable() {
    Engine::Input::TextInput().Subscribe([this](const std::string& text) { OnText(text); }).AddTo(listening);
    Engine::Input::KeyDown().Subscribe([this](const Engine::Key& key) { OnKey(key); }).AddTo(listening);
}

void KeyboardShortcuts::Update() {
    // The ask is over (answered by a tap, cancelled): what was typed goes with it.
    if (auto* choice = Choice(); choice && !typed.empty() && !AnyOptionWaits(*choice)) SetTyped(*choice, {});
}

void KeyboardShortcuts::OnDisable() {
    // OnEnable subscribes anew each time, so without this a key would be handled twice after the
    // object is switched off and on.
    listening.Clear();
    if (auto* choice = Choice()) SetTyped(*choice, {});
}

ChoiceSelectionTaskPanel* KeyboardShortcuts::Choice() const {
    return dynamic_cast<ChoiceSelectionTaskPanel*>(input.Get());
}

void KeyboardShortcuts::OnText(const std::string& typedText) {
    // An Arabic keyboard types its own digits.
    for (const char c : Engine::Utf8::Digits(typedText)) {
        if (auto* choice = Choice()) {
            TypeOnChoicePanel(*choice, c);
        } else if (auto* keypad = dynamic_cast<KeyboardInputTaskPanel*>(input.Get())) {
            // Keys are matched by object name, so a renamed digit button no longer answers to the
            // keyboard.
            for (const auto& key : keypad->digitButtons)
                if (auto* button = key.Get(); button && button->GetSceneObject().Name() == std::string(1, c))
                    PressIfTappable(button);
        }
    }
}

void KeyboardShortcuts::TypeOnChoicePanel(ChoiceSelectionTaskPanel& choice, char digit) {
    if (!AnyOptionWaits(choice)) {
        SetTyped(choice, {});
        return;
    }
    // The ask is still open but out of reach: the new digit is ignored and the earlier ones stay.
    if (!AnyOptionTappable(choice)) return;
    // A digit that no option goes on with starts a new number; one that begins none at
    // all is not taken.
    std::string digits = typed + digit;
    // With 12, 24 and 36 on offer, "1" followed by 3 gives "13", which begins nothing, so "3" is
    // tried and lights 36. A 7 after that fits neither as "37" nor as "7", and "3" stays typed.
    if (CountBeginningWith(choice, digits) == 0) digits = std::string(1, digit);
    if (CountBeginningWith(choice, digits) == 0) return;
    SetTyped(choice, digits);
    // An exact match is not enough while a longer number is possible: with 4 and 42, "4" waits for
    // Enter or for a 2. Two options with the same number count as two and wait as well.
    if (auto* option = OptionNumbered(choice, typed); option && CountBeginningWith(choice, typed) == 1)
        Choose(choice, *option);
}

void KeyboardShortcuts::ChooseTyped(ChoiceSelectionTaskPanel& choice) {
    // With nothing typed no option matches, so Enter does nothing.
    if (auto* option = OptionNumbered(choice, typed)) Choose(choice, *option);
}

void KeyboardShortcuts::Choose(ChoiceSelectionTaskPanel& choice, OptionButton& option) {
    // Cleared before the press, so whatever the press sets off finds no digits or lit options left
    // from this ask.
    SetTyped(choice, {});
    PressIfTappable(option.button.Get());
}

void KeyboardShortcuts::SetTyped(ChoiceSelectionTaskPanel& choice, std::string digits) {
    typed = std::move(digits);
    // Goes over the whole list so that options lit by the previous digits go dark again. The test
    // for empty is needed because an empty string begins any number.
    for (const auto& option : choice.optionButtons)
        if (option) option->SetMatchesTyped(!typed.empty() && option->Interactable() && BeginsWith(*option, typed));
}

void KeyboardShortcuts::OnKey(Engine::Key key) {
    if (auto* choice = Choice()) {
        if (key == Engine::Key::Enter) {
            ChooseTyped(*choice);
        } else if (key == Engine::Key::Backspace) {
            SetTyped(*choice, {});
        } else if (key >= Engine::Key::F1 && key <= Engine::Key::F4) {
            // F1 gives place 0 and F4 place 3, which relies on the four key values being
            // consecutive. The check below covers a panel with fewer options.
            const auto place = static_cast<std::size_t>(static_cast<int>(key) - static_cast<int>(Engine::Key::F1));
            if (place < choice->optionButtons.size())
                if (auto* option = choice->optionButtons[place].Get()) Choose(*choice, *option);
        }
        return;
    }
    auto* keypad = dynamic_cast<KeyboardInputTaskPanel*>(input.Get());
    if (!keypad) return;
    if (key == Engine::Key::Backspace) {
        PressIfTappable(keypad->deleteButton.Get());
    } else if (key == Engine::Key::Enter) {
        PressIfTappable(keypad->enterButton.Get());
    }
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
