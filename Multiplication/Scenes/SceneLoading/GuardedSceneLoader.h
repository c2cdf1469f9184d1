#pragma once
// The one loader the screens use: a scene named among the protected ones is loaded
// through the protected loader (behind its guard), every other scene through the normal
// one. So a protected scene is never entered without the challenge, whichever button,
// key or command asks for it.
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::Scenes {

class GuardedSceneLoader : public SceneLoader {
  public:
    // Editor fields.
    std::shared_ptr<SceneLoader> loader;
    std::shared_ptr<SceneLoader> protectedLoader;
    // File names of the protected scenes ("Parents").
    std::vector<std::string> protectedScenes;

    [[nodiscard]] bool IsProtected(const SceneReference& target) const;
    Engine::Task<void> LoadScene(SceneReference target) override;
    // Reloads through the normal loader: the scene on screen has been entered already.
    Engine::Task<void> ReloadCurrentScene() override;
};

} // namespace Hollowpine::Multiplication::Scenes
