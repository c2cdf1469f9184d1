#pragma once
// What the level stages need of a scene loader: load a scene by its reference (name
// or path) and complete once it has been loaded.
#include "Engine/Async/Task.h"

#include <string>

namespace Hollowpine::Multiplication::App::Levels {

class ISceneLoader {
  public:
    virtual ~ISceneLoader() = default;
    virtual Engine::Task<void> LoadScene(std::string sceneReference) = 0;
};

} // namespace Hollowpine::Multiplication::App::Levels
