#pragma once
// A loader behind a guard: the target is loaded only when the user passes the
// guard's challenge; otherwise the current scene stays as it was.
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <functional>
#include <memory>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::Scenes {

class ProtectedSceneLoaderAsset : public SceneLoader {
  public:
    // Builds a copy of the guard's template under the given root object of the current
    // scene (the template's contents are authored in code).
    using GuardTemplate = std::function<void(Engine::SceneObject& root)>;

    // Editor fields.
    GuardTemplate protectedSceneGuardTemplate;
    std::shared_ptr<SceneLoader> loader;

    Engine::Task<void> LoadScene(SceneReference target) override;
    // Reloads through the inner loader, without a challenge.
    Engine::Task<void> ReloadCurrentScene() override;
};

} // namespace Hollowpine::Multiplication::Scenes
