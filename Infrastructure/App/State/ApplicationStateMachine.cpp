#include "Infrastructure/App/State/ApplicationStateMachine.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"

namespace Hollowpine::Infrastructure::App::State {

void ApplicationStateMachine::OnActivate() {
    states.clear();
    auto& object = GetSceneObject();
    for (int i = 0; i < object.ChildCount(); ++i)
        if (auto* local = object.GetChild(i)->GetComponent<LocalApplicationState>()) states.emplace_back(local);
    if (!applicationState) return;
    Engine::Ref<ApplicationStateMachine> self(this);
    applicationState->Subscribe([self](const ApplicationStatePtr& value) {
        if (auto* machine = self.Get()) machine->Apply(value);
    }).AddTo(subscriptions);
}

void ApplicationStateMachine::Apply(const ApplicationStatePtr& value) {
    LocalApplicationState* match = nullptr;
    bool matched = false;
    for (const auto& candidate : states) {
        // Compared by the mapped state even when the child is gone, so a destroyed
        // match is still "the" match and nothing happens.
        auto* local = candidate.Get();
        if (!local || local->State() != value) continue;
        // Each application state may be mapped once; a second mapping is an authoring error.
        if (matched) throw Engine::InvalidOperationException("Sequence contains more than one matching element");
        matched = true;
        match = local;
    }
    if (match) match->Set();
}

} // namespace Hollowpine::Infrastructure::App::State
