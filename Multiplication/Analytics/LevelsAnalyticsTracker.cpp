#include "Multiplication/Analytics/LevelsAnalyticsTracker.h"

#include "Engine/Core/SceneManager.h"

#include <cctype>

namespace Hollowpine::Multiplication::Analytics {

bool LevelsAnalyticsTracker::IsLevelScene(std::string_view sceneName) {
    constexpr std::string_view prefix = "level";
    if (sceneName.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(sceneName[i])) != prefix[i]) return false;
    return true;
}

void LevelsAnalyticsTracker::OnActivate() {
    // A level that was already loaded when the tracker began (a run that starts with a
    // level) is tracked as well.
    if (!startedWithActiveScene_) {
        startedWithActiveScene_ = true;
        auto& active = Engine::SceneManager::ActiveScene();
        if (tracker && IsLevelScene(active.Name())) (void)tracker(active);
    }
    subscriptions.Add(Engine::SceneManager::AddSceneLoadedListener([this](Engine::Scene& scene) {
        if (tracker && IsLevelScene(scene.Name())) (void)tracker(scene);
    }));
}

} // namespace Hollowpine::Multiplication::Analytics
