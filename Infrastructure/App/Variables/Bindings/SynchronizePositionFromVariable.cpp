/*
 * Resolves the target once and moves it on each source value; the handler checks its reference
 * every time because the target can be destroyed before this object.
 */
#include "Infrastructure/App/Variables/Bindings/SynchronizePositionFromVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void SynchronizePositionFromVariable::Start() {
    if (!source) return;
    if (!target) target = &GetSceneObject();
    source
        ->Subscribe([moved = target](const Engine::Vector3& position) {
            if (auto* object = moved.Get()) object->GetTransform().SetPosition(position);
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
