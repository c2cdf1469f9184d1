/*
 * Ties a scene object's active flag to a global bool variable through DataBinding, with the filter
 * that invertValue selects. Start does all the work, and the scene object owns the resulting
 * binding.
 */
#include "Infrastructure/App/Variables/Bindings/BindActiveToBoolVariable.h"

#include "Engine/Core/Log.h"
#include "Infrastructure/App/Variables/Bindings/BooleanFilters.h"
#include "Infrastructure/App/Variables/Bindings/DataBinding.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindActiveToBoolVariable::Start() {
    if (!variable || !target) {
        Engine::Log::Warning("[BindActiveToBoolVariable]: " + GetSceneObject().Path() + " has no variable or target");
        return;
    }
    const auto filter = BooleanFilterFor(invertValue);
    // Held weakly, so the write-back does not keep the variable alive; once it has expired, writes
    // are dropped.
    std::weak_ptr<Infrastructure::Variables::GlobalBoolVariable> weak = variable;
    DataBinding::BindActive(
        variable->AsObservable(),
        [weak](bool value) {
            if (auto bound = weak.lock()) bound->SetValue(value);
        },
        target, bindingType, *filter)
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
