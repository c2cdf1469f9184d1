#pragma once
// A button that loads a scene through a loader when clicked.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <memory>

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::Scenes {

class LoadSceneButton : public Engine::Component {
  public:
    // Editor fields. Without a button, the button on the same scene object is used.
    Engine::Ref<Engine::Button> button;
    std::shared_ptr<SceneLoader> sceneLoader;
    SceneReference sceneToLoad;

  protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Scenes
