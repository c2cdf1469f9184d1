/*
 * Declares a component that binds a scene object's active flag to a variable reached by handle;
 * its fields are read in Start and must be set before that.
 */
#pragma once
// BindActiveToBoolVariable for a local variable of the scene.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/App/Variables/Bindings/BindingType.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class BindActiveToLocalBoolVariable : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> target;
    Engine::Ref<Infrastructure::Variables::LocalBoolVariable> variable;
    // With true, the target is active while the variable is false.
    bool invertValue = false;
    // Default also writes the target's flag back.
    BindingType bindingType = BindingType::Default;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
