#pragma once
// The base of most components: turns the engine callbacks into one pair,
// OnActivate() and OnDeactivate(). The first OnActivate() waits for the first
// frame, so every object loaded alongside has been created and activated by then;
// OnDeactivate() only ever follows an OnActivate().
#include "Engine/Core/Component.h"

namespace Hollowpine::Infrastructure {

class BaseComponent : public Engine::Component {
public:
    // Whether OnActivate() has run and OnDeactivate() not since.
    [[nodiscard]] bool IsActivated() const { return activated_; }

protected:
    // The first-frame hook; an override calls the base first.
    void Start() override;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    using Action = void (BaseComponent::*)();
    void NoOp() {}
    void RunActivate();
    void RunDeactivate();

    // Both are the no-op until the first frame.
    Action onActivateAction = &BaseComponent::NoOp;
    Action onDisableAction = &BaseComponent::NoOp;
    bool activated_ = false;
};

} // namespace Hollowpine::Infrastructure
