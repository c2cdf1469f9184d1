#include "Multiplication/Scenes/Performance/PerformanceMetricsFPS.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Multiplication/Analytics/AppAnalytics.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Multiplication::Scenes::Performance {

void PerformanceMetricsFPS::Awake() {
    cancellation = std::make_shared<Engine::CancellationTokenSource>();
    // Kept for the component's whole life; released only when it is destroyed, so no
    // notification reaches a destroyed component.
    sceneLoaded = Engine::SceneManager::AddSceneLoadedListener(
        [this](Engine::Scene& scene) { OnSceneLoaded(scene.Name()).Forget(); });
}

void PerformanceMetricsFPS::OnDestroy() {
    sceneLoaded.Dispose();
    if (cancellation) cancellation->Cancel();
}

Engine::Task<void> PerformanceMetricsFPS::OnSceneLoaded(std::string sceneName) {
    fps = 0;
    cancellation->Cancel();
    if (std::find(targetedScenes.begin(), targetedScenes.end(), sceneName) == targetedScenes.end()) co_return;

    cancellation = std::make_shared<Engine::CancellationTokenSource>();
    const auto source = cancellation;
    try {
        co_await Measure(calcualtionTime, source->Token());
    } catch (const Engine::OperationCanceledException&) {
        // A newer scene load took over; this measurement reports nothing.
    }
    if (source->IsCancellationRequested() || fps == 0) co_return;
    Analytics::AppAnalytics::Workflow::PerfomanceMetrics(sceneName + "FPS",
                                                         static_cast<std::int64_t>(std::nearbyint(fps)));
}

Engine::Task<void> PerformanceMetricsFPS::Measure(float seconds, Engine::CancellationToken token) {
    const float window = 1.0f / updatesPerSecond;
    int frameCount = 0;
    float dt = 0;
    float elapsed = 0;
    float result = 0;
    while (elapsed < seconds) {
        ++frameCount;
        const float delta = Engine::Time::DeltaTime();
        dt += delta;
        if (dt > window) {
            result = static_cast<float>(frameCount) / dt;
            // A new window starts empty. Carrying the overshoot over (dt -= window) would
            // count that time twice and under-report a steady rate (56 for a steady 60).
            frameCount = 0;
            dt = 0;
        }
        elapsed += delta;
        // The end of the frame; the token is checked here rather than held by the wait.
        co_await Engine::Yield(Engine::PlayerLoopTiming::LastPostLateUpdate);
        token.ThrowIfCancellationRequested();
    }
    fps = result;
}

} // namespace Hollowpine::Multiplication::Scenes::Performance
