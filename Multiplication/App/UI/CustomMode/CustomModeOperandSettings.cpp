/*
 * Treats a group of toggles as a list of numbers. The toggles themselves hold the choice and no
 * copy is kept, so reading walks them in order and setting a list goes through SetAll first. An
 * empty reference in the list is skipped everywhere.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeOperandSettings.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::UI::CustomMode {

// Without a control the toggle counts as off, so its number never enters the selection.
bool CustomModeOperandToggle::IsOn() const {
    auto* control = toggle.Get();
    return control && control->IsOn();
}

void CustomModeOperandToggle::SetIsOn(bool on) {
    if (auto* control = toggle.Get()) control->SetIsOn(on);
}

std::vector<int> CustomModeOperandSettings::SelectedOperands() const {
    std::vector<int> selected;
    for (const auto& toggle : toggles)
        if (toggle && toggle->IsOn()) selected.push_back(toggle->Value());
    return selected;
}

void CustomModeOperandSettings::SetSelectedOperands(const std::vector<int>& operands) {
    // Clearing first makes the result exact: with 1 and 2 on, setting {2, 5} leaves 2 and 5. A
    // number that has no toggle is dropped silently.
    SetAll(false);
    for (const auto& toggle : toggles)
        if (toggle && std::find(operands.begin(), operands.end(), toggle->Value()) != operands.end()) toggle->SetIsOn(true);
}

bool CustomModeOperandSettings::AnyOperandSelected() const {
    return std::any_of(toggles.begin(), toggles.end(), [](const auto& toggle) { return toggle && toggle->IsOn(); });
}

void CustomModeOperandSettings::SetAll(bool on) {
    for (const auto& toggle : toggles)
        if (auto* each = toggle.Get()) each->SetIsOn(on);
}

void CustomModeOperandSettings::OnActivate() {
    if (auto* button = selectAllButton.Get())
        button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { SetAll(true); }).AddTo(subscriptions);
    if (auto* button = clearAllButton.Get())
        button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { SetAll(false); }).AddTo(subscriptions);
}

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
