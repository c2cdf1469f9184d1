#pragma once
// While active, each click of `button` (this object's button when left empty)
// sets the local bool variable to valueToSet.
#include "Engine/UI/Button.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class SetLocalBoolVariableOnButtonClick : public ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Infrastructure::Variables::LocalBoolVariable> variable;
    bool valueToSet = false;

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
