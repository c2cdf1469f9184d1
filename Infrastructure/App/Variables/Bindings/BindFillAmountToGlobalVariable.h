#pragma once
// Fills `image` to the value of a global float variable (one way), from the first
// frame for the lifetime of this scene object.
#include "Engine/Core/Component.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/Variables/GlobalFloatVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindFillAmountToGlobalVariable : public Engine::Component {
  public:
    Engine::Ref<Engine::Image> image;
    std::shared_ptr<Infrastructure::Variables::GlobalFloatVariable> variable;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
