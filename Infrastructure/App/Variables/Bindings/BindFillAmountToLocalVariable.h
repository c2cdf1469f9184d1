#pragma once
// Fills `image` to the value of a local float variable while active.
#include "Engine/UI/Image.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/LocalFloatVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindFillAmountToLocalVariable : public ReactiveBaseComponent {
  public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Infrastructure::Variables::LocalFloatVariable> variable;

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
