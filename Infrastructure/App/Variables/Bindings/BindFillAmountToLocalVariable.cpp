/*
 * Passes a local float variable to an image's fill amount through a subscription made on
 * activation.
 */
#include "Infrastructure/App/Variables/Bindings/BindFillAmountToLocalVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

void BindFillAmountToLocalVariable::OnActivate() {
    auto* source = variable.Get();
    // A missing field is skipped without a warning; the next activation looks again.
    if (!source || !image) return;
    source
        ->Subscribe([target = image](float amount) {
            if (auto* filled = target.Get()) filled->SetFillAmount(amount);
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
