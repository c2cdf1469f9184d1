#pragma once
// An on/off control. In a group that does not allow switching off, one toggle is
// always on: clicking the one that is on changes nothing, and turning it off from
// code is refused while no other is on.
#include "Engine/Reactive/Subject.h"
#include "Engine/UI/Selectable.h"

namespace Engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;  // shown while on (the check mark)

    [[nodiscard]] bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    [[nodiscard]] Observable<bool> OnValueChangedAsObservable() const { return onValueChanged_.AsObservable(); }

    [[nodiscard]] ToggleGroup* Group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ApplyGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Subject<bool> onValueChanged_;
};

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    // Toggles that are on, in registration order.
    [[nodiscard]] std::vector<Toggle*> ActiveToggles() const;
    [[nodiscard]] Toggle* GetFirstActiveToggle() const;
    [[nodiscard]] bool AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }
    void SetAllTogglesOff(bool notify = true);
    // One on when switching off is not allowed; at most one on in any case.
    void EnsureValidState();
    [[nodiscard]] const std::vector<Ref<Toggle>>& Toggles() const { return toggles_; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool notify);

    std::vector<Ref<Toggle>> toggles_;
};

} // namespace Engine
