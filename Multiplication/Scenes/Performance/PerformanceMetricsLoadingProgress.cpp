/*
 * Remembers when the loading scene last finished loading and, at each load of a targeted scene,
 * sends the milliseconds since then to analytics.
 */
#include "Multiplication/Scenes/Performance/PerformanceMetricsLoadingProgress.h"

#include "Engine/Core/SceneManager.h"
#include "Multiplication/Analytics/AppAnalytics.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Multiplication::Scenes::Performance {

void PerformanceMetricsLoadingProgress::Awake() {
    sceneLoaded =
        Engine::SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) { OnSceneLoaded(scene.Name()); });
}

void PerformanceMetricsLoadingProgress::OnSceneLoaded(const std::string& sceneName) {
    // Stored before the target check, so the loading scene itself needs no entry in
    // targetedScenes.
    if (sceneName == LoadingSceneName) loadingProgressSceneLoadedTime = utcNow();
    if (std::find(targetedScenes.begin(), targetedScenes.end(), sceneName) == targetedScenes.end()) return;
    // Without an earlier load of the loading scene there is no start to measure from, so nothing
    // is reported.
    if (!loadingProgressSceneLoadedTime) return;
    const std::chrono::duration<double, std::milli> since = utcNow() - *loadingProgressSceneLoadedTime;
    Analytics::AppAnalytics::Workflow::PerfomanceMetrics(sceneName + "Loaded",
                                                         static_cast<std::int64_t>(std::llround(since.count())));
}

} // namespace Hollowpine::Multiplication::Scenes::Performance
