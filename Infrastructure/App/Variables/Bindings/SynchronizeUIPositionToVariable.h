#pragma once
// Gives world-space code the place of an interface element: on the first frame the
// element's screen position is turned into a world point through the main camera;
// from then on that point, moved by however far the camera has moved, is written
// into the variable every frame the camera's position changes. Does nothing
// without a main camera at the first frame.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Variables/GlobalVectorVariable.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class SynchronizeUIPositionToVariable : public Engine::Component {
  public:
    // An object with a RectTransform (this object when left empty).
    Engine::Ref<Engine::SceneObject> target;
    std::shared_ptr<Infrastructure::Variables::GlobalVectorVariable> variable;

    // Recorded on the first frame.
    [[nodiscard]] Engine::Vector3 InitialCameraPosition() const { return initialCameraPosition; }
    [[nodiscard]] Engine::Vector3 ObjectPosition() const { return objectPosition; }

  protected:
    void Start() override;

  private:
    Engine::Vector3 initialCameraPosition{};
    Engine::Vector3 objectPosition{};
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
