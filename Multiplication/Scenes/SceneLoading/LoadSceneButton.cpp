/*
 * Starts a scene load at each click without waiting for its end; with no button found nothing is
 * subscribed, and without a loader a click does nothing.
 */
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"

namespace Hollowpine::Multiplication::Scenes {

void LoadSceneButton::Start() {
    if (!button) button = GetComponent<Engine::Button>();
    if (!button) return;
    button->OnClickAsObservable()
        .Subscribe([this](const Engine::Unit&) {
            if (sceneLoader) sceneLoader->LoadScene(sceneToLoad).Forget();
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Multiplication::Scenes
