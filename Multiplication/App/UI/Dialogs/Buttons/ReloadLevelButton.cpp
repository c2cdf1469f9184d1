/*
 * Subscribes once in Start and holds that subscription until the component is destroyed. The click
 * handler starts the reload without waiting for it, while other callers can await ReloadLevel
 * themselves.
 */
#include "Multiplication/App/UI/Dialogs/Buttons/ReloadLevelButton.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

namespace Hollowpine::Multiplication::App::UI::Dialogs {

void ReloadLevelButton::Start() {
    if (auto* target = button.Get())
        subscription = target->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { ReloadLevel().Forget(); });
}

Engine::Task<void> ReloadLevelButton::ReloadLevel() {
    if (!loader) throw Engine::InvalidOperationException("The reload button has no scene loader.");
    const Engine::Scene& scene = Engine::SceneManager::ActiveScene();
    // The path is preferred; the name stands in only when the active scene has no path.
    Scenes::SceneReference current(scene.Path().empty() ? scene.Name() : scene.Path());
    co_await loader->LoadScene(std::move(current));
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
