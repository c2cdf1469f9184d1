#include "Infrastructure/App/State/BindActiveToVariable.h"

namespace Hollowpine::Infrastructure::App::State {

void BindActiveToVariable::Awake() {
    ReactiveBaseComponent::Awake();
    // Left empty: the own object. Decided once, so a target destroyed later is not
    // replaced by the own object.
    if (!target) target = &GetSceneObject();
}

void BindActiveToVariable::OnActivate() {
    if (!applicationState) return;
    Engine::Ref<BindActiveToVariable> self(this);
    applicationState->Subscribe([self](const ApplicationStatePtr& value) {
        auto* component = self.Get();
        if (!component) return;
        if (auto* object = component->target.Get()) object->SetActive(value == component->state);
    }).AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::State
