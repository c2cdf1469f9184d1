#pragma once
// The one loader the screens use: a scene named among the protected ones is loaded
// through the protected loader (behind its guard), every other scene through the normal
// one. So a protected scene is never entered without the challenge, whichever button,
// key or command asks for it. From one protected scene to another there is no second
// challenge: whoever is there has passed it already.
//
// It also remembers, for every scene it loaded, the scene that was on screen when that
// load was asked for, so that a screen reached from several places can lead back to the
// one it came from (a reload of a scene by itself keeps what it came from).
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <map>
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

    // The name of the scene that was on screen when the target was last loaded through
    // this loader from another scene (empty when it never was).
    [[nodiscard]] std::string CameFrom(const SceneReference& target) const;

  private:
    std::map<std::string, std::string> cameFrom;
};

} // namespace Hollowpine::Multiplication::Scenes
