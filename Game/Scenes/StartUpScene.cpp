#include "Game/Scenes/StartUpScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"

namespace Hollowpine::Game {
namespace {

class StartUpGreeter : public Engine::Component {
protected:
    void Start() override { Engine::Log::Information("[StartUp]: the game has started"); }
};

} // namespace

void RegisterStartUpScene() {
    Engine::SceneManager::Register(StartUpSceneName, [](Engine::Scene& scene) {
        scene.CreateObject("StartUp").AddComponent<StartUpGreeter>();
    });
}

} // namespace Hollowpine::Game
