/*
 * Copies a local float variable into a canvas group's alpha through a subscription made on
 * activation.
 */
#include "Infrastructure/App/Variables/Bindings/BindCanvasGroupAlphaToLocalVariable.h"

#include "Engine/Core/Math.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindCanvasGroupAlphaToLocalVariable::OnActivate() {
    auto* source = variable.Get();
    if (!source || !target) return;
    source
        ->Subscribe([group = target](float alpha) {
            // The variable may hold any float: 1.4 becomes 1 and -0.2 becomes 0.
            if (auto* faded = group.Get()) faded->alpha = Engine::Mathf::Clamp01(alpha);
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
