/*
 * Start swaps two handler pointers from no-ops to the real handlers, then activates directly, so
 * an enable or disable that arrives earlier reaches neither hook.
 */
#include "Infrastructure/BaseComponent.h"

namespace Hollowpine::Infrastructure {

void BaseComponent::Start() {
    onActivateAction = &BaseComponent::RunActivate;
    onDisableAction = &BaseComponent::RunDeactivate;
    RunActivate();
}

void BaseComponent::OnEnable() { (this->*onActivateAction)(); }

void BaseComponent::OnDisable() { (this->*onDisableAction)(); }

void BaseComponent::RunActivate() {
    // Set before the hook, so OnActivate() already sees IsActivated() as true.
    activated_ = true;
    OnActivate();
}

void BaseComponent::RunDeactivate() {
    activated_ = false;
    OnDeactivate();
}

} // namespace Hollowpine::Infrastructure
