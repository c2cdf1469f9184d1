#pragma once
// The start-up scene's sequence: preload the localized strings, then load the first
// real scene through the loader. A failure ends the sequence and is reported as an
// unhandled error.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <functional>
#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::Scenes::StartUp {

class StartUp : public Engine::Component {
  public:
    // Starts the asynchronous load of one localized string.
    using LocalizedStringPreload = std::function<Engine::Task<void>()>;

    // Editor fields.
    SceneReference sceneToLoad;
    std::shared_ptr<SceneLoader> loader;
    std::vector<LocalizedStringPreload> localizedStringToPreload;

  protected:
    void Start() override;

  private:
    Engine::Task<void> Run();
};

} // namespace Hollowpine::Multiplication::Scenes::StartUp
