#include "Game/Scenes/BackKeyLoadsScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Multiplication/App/UI/Dialogs/ModalBackKey.h"

namespace Hollowpine::Game {

void BackKeyLoadsScene::Start() {
    Engine::Input::BackPressed()
        .Subscribe([this](const Engine::Unit&) {
            // An open dialog answers the back key itself.
            if (leaving || Multiplication::App::UI::Dialogs::ModalBackKey::IsTaken()) return;
            leaving = true;
            // A protected scene goes behind its gate, also by the back key.
            ShellAssets::Get().loader->LoadScene(sceneName).Forget();
        })
        .AddTo(GetSceneObject());
}

std::string SceneCameFrom(const std::string& scene, const std::string& fallback) {
    const std::string from = ShellAssets::Get().loader->CameFrom(scene);
    if (from.empty() || from == LoadingSceneName || !Engine::SceneManager::IsRegistered(from)) return fallback;
    return from;
}

} // namespace Hollowpine::Game
