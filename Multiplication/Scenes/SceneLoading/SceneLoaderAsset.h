#pragma once
// The normal loader: switches to the small loading scene, loads the target in the
// background and keeps the progress bar moving for at least a minimum time. The
// target is activated only once the estimate has reached 0.9, after the bar has
// shown 1 for one frame.
#include "Infrastructure/Variables/GlobalFloatVariable.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoader.h"

#include <memory>

namespace Hollowpine::Multiplication::Scenes {

class SceneLoaderAsset : public SceneLoader {
  public:
    // The name by which the loading-time metric recognises the loading scene.
    static constexpr const char* LoadingSceneName = "LoadingProgressScene";

    // Editor fields.
    SceneReference sceneLoadingScene;
    // The displayed progress, 0 to 1; the loading scene's bar follows it.
    std::shared_ptr<Infrastructure::Variables::GlobalFloatVariable> progress;
    float minimumDurationInSeconds = 0.5f;

    Engine::Task<void> LoadScene(SceneReference target) override;
    // The scene being loaded while the loading scene shows (its picture names where the
    // koala is going); empty once the target is there.
    [[nodiscard]] const SceneReference& LoadingTarget() const { return loadingTarget; }
    Engine::Task<void> ReloadCurrentScene() override;

  private:
    void SetProgress(float value) const;
    SceneReference loadingTarget;
};

} // namespace Hollowpine::Multiplication::Scenes
