#pragma once
// Measures how long the targeted scenes take to load: the time from the loading scene
// ("LoadingProgressScene") having loaded to the targeted scene having loaded is
// reported as "<scene>Loaded" in milliseconds. Sits on an object that survives scene loads.
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Disposable.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::Scenes::Performance {

class PerformanceMetricsLoadingProgress : public Engine::Component {
  public:
    using TimePoint = std::chrono::system_clock::time_point;
    static constexpr const char* LoadingSceneName = "LoadingProgressScene";

    // Editor field.
    std::vector<std::string> targetedScenes;
    // The UTC clock (tests replace it).
    std::function<TimePoint()> utcNow = [] { return std::chrono::system_clock::now(); };

    [[nodiscard]] const std::optional<TimePoint>& LoadingProgressSceneLoadedTime() const {
        return loadingProgressSceneLoadedTime;
    }

  protected:
    void Awake() override;
    void OnDestroy() override { sceneLoaded.Dispose(); }

  private:
    void OnSceneLoaded(const std::string& sceneName);

    std::optional<TimePoint> loadingProgressSceneLoadedTime;
    Engine::Disposable sceneLoaded;
};

} // namespace Hollowpine::Multiplication::Scenes::Performance
