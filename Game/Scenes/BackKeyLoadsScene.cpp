#include "Game/Scenes/BackKeyLoadsScene.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Game/Scenes/GameAssets.h"

namespace Hollowpine::Game {

void BackKeyLoadsScene::Start() {
    Engine::Input::BackPressed()
        .Subscribe([this](const Engine::Unit&) {
            if (leaving) return;
            leaving = true;
            GameAssets::Get().sceneLoader->LoadScene(sceneName).Forget();
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Game
