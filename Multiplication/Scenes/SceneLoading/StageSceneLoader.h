/*
 * Lets one object serve both as a SceneLoader and as the ISceneLoader of the levels, by passing
 * each call on to the loader it holds.
 */
#pragma once
// The scene loader in the shape the level stages take it.
#include "Multiplication/App/Levels/ISceneLoader.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <memory>
#include <string>

namespace Hollowpine::Multiplication::Scenes {

class StageSceneLoader : public SceneLoader, public App::Levels::ISceneLoader {
  public:
    // Must be set before the first call, since every method goes straight through it.
    std::shared_ptr<SceneLoader> loader;

    // The plain string is wrapped as a SceneReference, so both overloads reach the same method of
    // the inner loader.
    Engine::Task<void> LoadScene(std::string sceneReference) override {
        co_await loader->LoadScene(SceneReference(std::move(sceneReference)));
    }
    Engine::Task<void> LoadScene(SceneReference sceneReference) override {
        co_await loader->LoadScene(std::move(sceneReference));
    }
    Engine::Task<void> ReloadCurrentScene() override { co_await loader->ReloadCurrentScene(); }
};

} // namespace Hollowpine::Multiplication::Scenes
