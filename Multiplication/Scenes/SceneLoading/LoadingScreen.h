#pragma once
// The loading scene's picture: on each activation one child of the pictures' container,
// picked at random (or by the choice given), is shown.
#include "Engine/Core/Object.h"
#include <functional>
#include "Infrastructure/ReactiveBaseComponent.h"

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::Scenes {

class LoadingScreen : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor field: the parent of the pictures, each an inactive child (at least one).
    Engine::Ref<Engine::SceneObject> imagesContainer;
    // Picks the index of the picture among the container's children; empty: at random.
    std::function<int(const Engine::SceneObject& container)> choose;

  protected:
    void OnActivate() override;
    void OnDeactivate() override { ReactiveBaseComponent::OnDeactivate(); }
};

} // namespace Hollowpine::Multiplication::Scenes
