/*
 * Uses the source purely as a trigger: its value is ignored, and the target is held weakly so the
 * subscription does not keep it alive.
 */
#include "Infrastructure/App/Variables/ResetGlobalIntegerVariable.h"

namespace Hollowpine::Infrastructure::App::Variables {

void ResetGlobalIntegerVariable::OnActivate() {
    if (!source || !target) return;
    std::weak_ptr<Infrastructure::Variables::GlobalIntegerVariable> weakTarget = target;
    source->Subscribe([weakTarget](const std::int32_t&) {
              if (auto resetTarget = weakTarget.lock()) resetTarget->SetValue(0);
          })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Infrastructure::App::Variables
