/*
 * Keeps a toggle's on/off flag and, through its group, makes toggles exclude one another. Clicks
 * and setters both end in Toggle::Set, which updates the flag and graphic, lets the group turn the
 * others off, and only then tells its own subscribers. The group turns those others off by writing
 * their flags directly rather than through Set.
 */
#include "Engine/UI/Toggle.h"

#include <algorithm>

namespace Engine {

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_.Get() == group) return;
    if (auto* old = group_.Get()) old->Unregister(*this);
    group_ = group ? Ref<ToggleGroup>(group) : Ref<ToggleGroup>();
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins: the one already on in the group is switched off.
        if (isOn_) group->NotifyToggleOn(*this, true);
        group->EnsureValidState();
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* group = group_.Get();
    if (!on && group && !group->allowSwitchOff) {
        bool otherOn = false;
        for (auto* t : group->ActiveToggles()) otherOn = otherOn || t != this;
        if (!otherOn) return; // the last one on stays on
    }
    // Read before the flag is overwritten: setting the same value again still refreshes graphic
    // and group but tells no subscriber.
    const bool changed = isOn_ != on;
    isOn_ = on;
    ApplyGraphic();
    if (on && group) group->NotifyToggleOn(*this, notify);
    if (changed && notify) onValueChanged_.OnNext(on);
}

void Toggle::ApplyGraphic() {
    if (auto* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ApplyGraphic();
    if (auto* group = group_.Get()) group->EnsureValidState();
}

void Toggle::OnDestroy() {
    if (auto* group = group_.Get()) group->Unregister(*this);
    onValueChanged_.OnCompleted();
}

void ToggleGroup::Register(Toggle& toggle) {
    if (std::none_of(toggles_.begin(), toggles_.end(), [&toggle](const Ref<Toggle>& t) { return t.Get() == &toggle; }))
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are dropped here too.
    std::erase_if(toggles_, [&toggle](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const auto& t : toggles_)
        if (auto* toggle = t.Get(); toggle && toggle->IsOn()) on.push_back(toggle);
    return on;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
    // Loops over a copy, since a subscriber called below may register or unregister toggles and
    // invalidate iterators into toggles_.
    for (const auto& t : std::vector(toggles_)) {
        Toggle* other = t.Get();
        if (!other || other == &toggle || !other->IsOn()) continue;
        other->isOn_ = false;
        other->ApplyGraphic();
        if (notify) other->onValueChanged_.OnNext(false);
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool old = allowSwitchOff;
    // Without this, Set would refuse to turn off the last toggle.
    allowSwitchOff = true;
    for (auto* toggle : ActiveToggles()) toggle->Set(false, notify);
    allowSwitchOff = old;
}

void ToggleGroup::EnsureValidState() {
    const auto on = ActiveToggles();
    // The earliest registered one stays on: with B and C on, in that order, C goes off.
    if (on.size() > 1) NotifyToggleOn(*on.front(), true);
    if (!allowSwitchOff && on.empty())
        for (const auto& t : toggles_)
            if (auto* toggle = t.Get()) {
                toggle->SetIsOn(true);
                break;
            }
}

} // namespace Engine
