#pragma once
// Every change of scene goes through a scene loader: a data asset with one job,
// loading a scene in place of the current one.
#include "Engine/Async/Task.h"
#include "Engine/Core/Asset.h"

#include <string>
#include <utility>

namespace Hollowpine::Multiplication::Scenes {

// The path of a scene in the build ("Scenes/Map.scene"); a registered scene name works too.
struct SceneReference {
    std::string path;
    SceneReference() = default;
    SceneReference(std::string scenePath) : path(std::move(scenePath)) {} // NOLINT: taken from text
    SceneReference(const char* scenePath) : path(scenePath) {}            // NOLINT
    [[nodiscard]] bool IsEmpty() const { return path.empty(); }
    // The file name of the path without folder and extension ("Map").
    [[nodiscard]] std::string FileName() const;
};

class SceneLoader : public Engine::Asset {
  public:
    // Completes once the scene is loaded and active. Callers that need no result
    // start it and Forget() it.
    virtual Engine::Task<void> LoadScene(SceneReference sceneReference) = 0;
    // Loads the active scene again.
    virtual Engine::Task<void> ReloadCurrentScene() = 0;
};

} // namespace Hollowpine::Multiplication::Scenes
