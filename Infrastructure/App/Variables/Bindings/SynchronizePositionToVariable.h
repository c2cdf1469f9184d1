#pragma once
// Writes the world position of `target` (this object when left empty) into a global
// vector variable on the first frame and then whenever a frame finds it moved.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Variables/GlobalVectorVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class SynchronizePositionToVariable : public Engine::Component {
  public:
    Engine::Ref<Engine::SceneObject> target;
    std::shared_ptr<Infrastructure::Variables::GlobalVectorVariable> variable;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
