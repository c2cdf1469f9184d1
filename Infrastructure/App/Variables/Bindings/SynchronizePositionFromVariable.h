#pragma once
// Moves `target` (this object when left empty) to each value of a global vector
// variable, in world space, from the first frame for the lifetime of this object.
// Nothing is bound without a source.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Variables/GlobalVectorVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class SynchronizePositionFromVariable : public Engine::Component {
  public:
    std::shared_ptr<Infrastructure::Variables::GlobalVectorVariable> source;
    Engine::Ref<Engine::SceneObject> target;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
