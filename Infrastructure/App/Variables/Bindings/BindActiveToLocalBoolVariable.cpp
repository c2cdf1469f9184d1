/*
 * Ties a scene object's active flag to a scene's bool variable through DataBinding, with the
 * filter that invertValue selects. Start does all the work, and the scene object owns the
 * resulting binding.
 */
#include "Infrastructure/App/Variables/Bindings/BindActiveToLocalBoolVariable.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/App/Variables/Bindings/BooleanFilters.h"
#include "Infrastructure/App/Variables/Bindings/DataBinding.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindActiveToLocalBoolVariable::Start() {
    auto* bound = variable.Get();
    if (!bound || !target) {
        Engine::Log::Warning("[BindActiveToLocalBoolVariable]: " + GetSceneObject().Path() +
                             " has no variable or target");
        return;
    }
    const auto filter = BooleanFilterFor(invertValue);
    DataBinding::BindActive(
        bound->AsObservable(),
        [source = variable](bool value) {
            // The handle is resolved again for each write, because the variable can be destroyed
            // before the binding ends; the write is then dropped.
            if (auto* alive = source.Get()) alive->SetValue(value);
        },
        target, bindingType, *filter)
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
