#pragma once
// While active, sets `target` to 0 on every notification of `source`, including
// the current value delivered at activation.
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables {

class ResetGlobalIntegerVariable : public ReactiveBaseComponent {
public:
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> source;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> target;

protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables
