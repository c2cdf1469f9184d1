#pragma once
// Keeps a toggle's on-state and a global bool variable together (inverted with
// invertValue); unless one-way, a click on the toggle reaches the variable.
#include "Engine/Core/Component.h"
#include "Engine/UI/Toggle.h"
#include "Infrastructure/App/Variables/Bindings/BindingType.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindToggleToVariable : public Engine::Component {
  public:
    Engine::Ref<Engine::Toggle> toggle;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> variable;
    bool invertValue = false;
    BindingType bindingType = BindingType::Default;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
