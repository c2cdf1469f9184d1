#pragma once
// Measures the frame rate of the targeted scenes for analytics: after each load of
// such a scene it samples the rate over windows of 1 / updatesPerSecond seconds for
// calcualtionTime seconds and reports the last window's rate as "<scene>FPS". A scene
// load during a measurement cancels it; nothing is reported for the interrupted scene.
// Sits on an object that survives scene loads.
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Engine/Reactive/Disposable.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::Scenes::Performance {

class PerformanceMetricsFPS : public Engine::Component {
  public:
    // Editor fields.
    std::vector<std::string> targetedScenes;
    float calcualtionTime = 5.0f;
    float updatesPerSecond = 4.0f;

    // The last result (0 while measuring or after an interrupted measurement).
    [[nodiscard]] float Fps() const { return fps; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    Engine::Task<void> OnSceneLoaded(std::string sceneName);
    Engine::Task<void> Measure(float seconds, Engine::CancellationToken token);

    float fps = 0;
    std::shared_ptr<Engine::CancellationTokenSource> cancellation;
    Engine::Disposable sceneLoaded;
};

} // namespace Hollowpine::Multiplication::Scenes::Performance
