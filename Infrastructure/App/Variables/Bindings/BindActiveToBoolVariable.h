#pragma once
// Shows `target` while the global variable is true (false with invertValue), and,
// unless one-way, writes the target's active flag back when code changes it.
// Bound on the first frame, for the lifetime of this scene object.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/App/Variables/Bindings/BindingType.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindActiveToBoolVariable : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> target;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> variable;
    bool invertValue = false;
    BindingType bindingType = BindingType::Default;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
