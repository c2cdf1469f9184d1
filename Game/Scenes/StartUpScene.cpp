#include "Game/Scenes/StartUpScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Multiplication/Scenes/Performance/PerformanceMetricsFPS.h"
#include "Multiplication/Scenes/Performance/PerformanceMetricsLoadingProgress.h"
#include "Multiplication/Scenes/StartUp/AssetsPreloader.h"
#include "Multiplication/Scenes/StartUp/EnableCrashReporterUnhandledExceptionsProcessing.h"
#include "Multiplication/Scenes/StartUp/StartUp.h"

namespace Hollowpine::Game {
namespace {

class StartUpGreeter : public Engine::Component {
  protected:
    void Start() override { Engine::Log::Information("[StartUp]: the game has started"); }
};

// The measurements run for the whole run, on an object that survives scene loads.
void AddPerformanceMetrics() {
    auto& persistent = Engine::SceneManager::PersistentScene();
    if (persistent.Find("PerformanceMetrics")) return;
    auto& object = persistent.CreateObject("PerformanceMetrics");
    auto& fps = object.AddComponent<Multiplication::Scenes::Performance::PerformanceMetricsFPS>();
    fps.targetedScenes = {LevelListSceneName};
    fps.calcualtionTime = 5.0f;
    auto& loading = object.AddComponent<Multiplication::Scenes::Performance::PerformanceMetricsLoadingProgress>();
    loading.targetedScenes = {LevelListSceneName};
}

} // namespace

void RegisterStartUpScene() {
    Engine::SceneManager::Register(StartUpSceneName, [](Engine::Scene& scene) {
        const auto assets = GameAssets::Get();
        auto& object = scene.CreateObject("StartUp");
        object.AddComponent<StartUpGreeter>();
        object.AddComponent<Multiplication::Scenes::StartUp::EnableCrashReporterUnhandledExceptionsProcessing>();
        auto& preloader = object.AddComponent<Multiplication::Scenes::StartUp::AssetsPreloader>();
        preloader.scriptableObject = {assets.currentSectionIndex, assets.currentLevelIndex, assets.playersHealths,
                                      assets.useNewKeyboard, assets.player};
        // No title scene yet: the game opens on the level list.
        auto& startUp = object.AddComponent<Multiplication::Scenes::StartUp::StartUp>();
        startUp.loader = assets.sceneLoader;
        startUp.sceneToLoad = LevelListSceneName;
        AddPerformanceMetrics();
    });
}

} // namespace Hollowpine::Game
