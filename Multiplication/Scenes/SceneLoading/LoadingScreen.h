#pragma once
// The loading scene's picture: on each activation one child of the pictures' container
// is shown: the one the scene asks for (the place the koala is going to), else one of
// the given choice (or one picked at random).
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <functional>
#include <optional>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::Scenes {

class LoadingScreen : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor field: the parent of the pictures, each an inactive child (at least one).
    Engine::Ref<Engine::SceneObject> imagesContainer;
    // Editor field: the index of the picture to show, or none for a random one.
    std::function<std::optional<int>()> chosenImage;
    // Picks the index of the picture among the container's children; empty: at random.
    std::function<int(const Engine::SceneObject& container)> choose;

  protected:
    void OnActivate() override;
    void OnDeactivate() override { ReactiveBaseComponent::OnDeactivate(); }
};

} // namespace Hollowpine::Multiplication::Scenes
