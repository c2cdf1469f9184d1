#pragma once
// Watches scene loads while it is active: every scene whose name begins with "level", in
// any letter case, gets a level tracker of its own, made from the template; it lives and
// ends with that scene. A level scene already active when the tracker starts gets one too.
#include "Infrastructure/ReactiveBaseComponent.h"

#include <functional>
#include <string_view>

namespace Engine {
class Scene;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::Analytics {

class LevelsAnalyticsTracker : public Infrastructure::ReactiveBaseComponent {
  public:
    // Builds the tracker's object in the given scene.
    using TrackerTemplate = std::function<Engine::SceneObject&(Engine::Scene& scene)>;
    TrackerTemplate tracker;

    [[nodiscard]] static bool IsLevelScene(std::string_view sceneName);

  protected:
    void OnActivate() override;

  private:
    bool startedWithActiveScene_ = false;
};

} // namespace Hollowpine::Multiplication::Analytics
