/*
 * Polls the target's position once a frame and passes changes on to the variable. Both ends are
 * held without ownership, so either may disappear first and the subscription then does nothing
 * until this object ends it.
 */
#include "Infrastructure/App/Variables/Bindings/SynchronizePositionToVariable.h"

#include "Engine/Reactive/Observables.h"
#include "Infrastructure/App/Variables/Bindings/UpdatePhaseScheduler.h"

#include <optional>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void SynchronizePositionToVariable::Start() {
    if (!variable) return;
    if (!target) target = &GetSceneObject();
    std::weak_ptr<Infrastructure::Variables::GlobalVectorVariable> weak = variable;
    Engine::Observables::ObserveEveryValueChanged(
        [watched = target]() -> std::optional<Engine::Vector3> {
            if (auto* object = watched.Get()) return object->GetTransform().Position();
            return std::nullopt;
        },
        UpdatePhaseScheduler::Instance())
        .Subscribe([weak](const std::optional<Engine::Vector3>& position) {
            // An empty reading means the target is gone; the variable keeps its last position.
            if (!position) return;
            if (auto written = weak.lock()) written->SetValue(*position);
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
