#include "Infrastructure/ReactiveBaseComponent.h"

namespace Hollowpine::Infrastructure {

void ReactiveBaseComponent::Awake() {
    // A fresh collection on creation (nothing from before creation is kept).
    subscriptions.Clear();
}

void ReactiveBaseComponent::OnDeactivate() {
    // Clear() releases every member and keeps the collection usable: the same as
    // replacing it with a new, empty one.
    subscriptions.Clear();
}

void ReactiveBaseComponent::OnDestroy() { subscriptions.Dispose(); }

} // namespace Hollowpine::Infrastructure
