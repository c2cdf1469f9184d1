/*
 * Changes scenes in two steps: the loading scene is loaded to the end, then the target loads
 * behind it, held back from activation. Meanwhile a loop feeds the shared progress variable once
 * per frame.
 */
#include "Multiplication/Scenes/SceneLoading/SceneLoaderAsset.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Scenes {

std::string SceneReference::FileName() const {
    const auto slash = path.find_last_of("/\\");
    // The folder is cut first, so a dot in a folder name does no harm: "Scenes/v1.2/Map" gives
    // "Map".
    auto name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void SceneLoaderAsset::SetProgress(float value) const {
    if (progress) progress->SetValue(value);
}

Engine::Task<void> SceneLoaderAsset::LoadScene(SceneReference target) {
    SetProgress(0);
    // Set before the loading scene starts to load, so that scene can already read it when it
    // activates.
    loadingTarget = target;
    float estimate = 0;
    float elapsed = 0;

    auto loading = Engine::SceneManager::LoadSceneAsync(sceneLoadingScene.path);
    // Plain frame loops rather than waits holding a predicate: a frame destroyed while
    // suspended (the end of a run) then releases every handle exactly once.
    while (!loading->IsDone())
        co_await Engine::NextFrame();

    auto operation = Engine::SceneManager::LoadSceneAsync(target.path);
    operation->SetAllowSceneActivation(false);
    while (!operation->IsDone()) {
        elapsed += Engine::Time::DeltaTime();
        estimate += std::clamp(elapsed / minimumDurationInSeconds, 0.0f, 1.0f);
        if (estimate >= 0.9f && operation->Progress() >= 0.9f && !operation->AllowSceneActivation()) {
            SetProgress(1);
            co_await Engine::NextFrame();
            operation->SetAllowSceneActivation(true);
            // Waiting here for the activation to finish keeps the outer loop from setting the bar
            // below 1 again.
            while (!operation->IsDone())
                co_await Engine::NextFrame();
        } else {
            // The slower of the two is shown: an estimate of 0.6 with a real progress of 0.3 gives
            // 0.3.
            SetProgress(std::min(estimate, operation->Progress()));
            co_await Engine::NextFrame();
        }
    }
    loadingTarget = {};
}

Engine::Task<void> SceneLoaderAsset::ReloadCurrentScene() {
    // The path is read before LoadScene makes the loading scene the active one.
    co_await LoadScene(SceneReference(Engine::SceneManager::ActiveScene().Path()));
}

} // namespace Hollowpine::Multiplication::Scenes
