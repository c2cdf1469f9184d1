/*
 * Translates typed characters and key presses into presses of the input method's own buttons,
 * choosing the buttons by the concrete type of the panel. Both subscriptions are made on enabling
 * and dropped on disabling, so each enabling starts with one set.
 */
#include "Multiplication/App/TaskPanel/KeyboardShortcuts.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

void KeyboardShortcuts::Awake() {
    if (!input) input = GetSceneObject().GetComponent<ProblemInputMethodComponent>();
}

void KeyboardShortcuts::OnEnable() {
    Engine::Input::TextInput().Subscribe([this](const std::string& typed) { OnText(typed); }).AddTo(listening);
    Engine::Input::KeyDown().Subscribe([this](const Engine::Key& key) { OnKey(key); }).AddTo(listening);
}

void KeyboardShortcuts::OnDisable() { listening.Clear(); }

void KeyboardShortcuts::OnText(const std::string& typed) {
    for (const char c : typed) {
        // One text event may carry several characters; each digit is handled in turn and the rest
        // are skipped.
        if (c < '0' || c > '9') continue;
        const int digit = c - '0';
        if (auto* choice = dynamic_cast<ChoiceSelectionTaskPanel*>(input.Get())) {
            // Key 1 maps to index 0. For key 0 the cast wraps to a huge index, which the test for
            // digit >= 1 rules out; with four options, key 5 gives index 4 and is ignored.
            const auto index = static_cast<std::size_t>(digit - 1);
            if (digit >= 1 && index < choice->optionButtons.size())
                if (auto* option = choice->optionButtons[index].Get())
                    if (auto* button = option->button.Get()) button->Press();
        } else if (auto* keypad = dynamic_cast<KeyboardInputTaskPanel*>(input.Get())) {
            // Keys are matched by object name, so their order in the list does not matter.
            for (const auto& key : keypad->digitButtons)
                if (auto* button = key.Get(); button && button->GetSceneObject().Name() == std::string(1, c))
                    button->Press();
        }
    }
}

void KeyboardShortcuts::OnKey(Engine::Key key) {
    auto* keypad = dynamic_cast<KeyboardInputTaskPanel*>(input.Get());
    if (!keypad) return;
    if (key == Engine::Key::Backspace) {
        if (auto* button = keypad->deleteButton.Get()) button->Press();
    } else if (key == Engine::Key::Enter) {
        if (auto* button = keypad->enterButton.Get()) button->Press();
    }
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
