/*
 * Ties a toggle's on-state to a global bool variable through DataBinding. Start does all the work,
 * and the scene object owns the resulting binding.
 */
#include "Infrastructure/App/Variables/Bindings/BindToggleToVariable.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/App/Variables/Bindings/BooleanFilters.h"
#include "Infrastructure/App/Variables/Bindings/DataBinding.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindToggleToVariable::Start() {
    if (!variable || !toggle) {
        Engine::Log::Warning("[BindToggleToVariable]: " + GetSceneObject().Path() + " has no variable or toggle");
        return;
    }
    // With invertValue, a variable of true switches the toggle off, and switching the toggle on
    // writes false.
    const auto filter = BooleanFilterFor(invertValue);
    // The weak pointer keeps the binding from prolonging the variable's life; writes after its end
    // are dropped.
    std::weak_ptr<Infrastructure::Variables::GlobalBoolVariable> weak = variable;
    DataBinding::BindToggle(
        variable->AsObservable(),
        [weak](bool value) {
            if (auto bound = weak.lock()) bound->SetValue(value);
        },
        toggle, bindingType, *filter)
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
