#include "Infrastructure/App/State/BindActiveToVariable.h"

namespace Hollowpine::Infrastructure::App::State {

void BindActiveToVariable::OnActivate() {
    if (!target) target = &GetSceneObject();
    if (!applicationState) return;
    Engine::Ref<BindActiveToVariable> self(this);
    applicationState->Subscribe([self](const ApplicationStatePtr& value) {
        auto* component = self.Get();
        if (!component) return;
        if (auto* object = component->target.Get()) object->SetActive(value == component->state);
    }).AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::State
