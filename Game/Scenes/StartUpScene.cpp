/*
 * Sets up the scene that begins the run and leads on to the title. One object carries the start-up
 * work: crash reporting, preloading of assets and texts, the mark of a new installation and the
 * StartUp component that is told which scene comes next. Two more objects, for measurements and
 * for the device, outlive the scene, so each is added only if the persistent scene does not hold
 * it yet.
 */
#include "Game/Scenes/StartUpScene.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Infrastructure/KeepAlive.h"
#include "Infrastructure/Mobile/ScreenTimeoutHandler.h"
#include "Infrastructure/PersistentAcrossScenesComponent.h"
#include "Multiplication/Scenes/Performance/PerformanceMetricsFPS.h"
#include "Multiplication/Scenes/Performance/PerformanceMetricsLoadingProgress.h"
#include "Multiplication/Scenes/StartUp/AssetsPreloader.h"
#include "Multiplication/Scenes/StartUp/EnableCrashReporterUnhandledExceptionsProcessing.h"
#include "Multiplication/Scenes/StartUp/NewInstallationMarker.h"
#include "Multiplication/Scenes/StartUp/StartUp.h"

namespace Hollowpine::Game {
namespace {

// Writes its line when the component starts, not while the scene is being built.
class StartUpGreeter : public Engine::Component {
  protected:
    void Start() override { Engine::Log::Information("[StartUp]: the game has started"); }
};

// The measurements run for the whole run, on an object that survives scene loads from
// the start-up scene's first frame on.
void AddPerformanceMetrics(Engine::Scene& scene) {
    // Coming back to the start-up scene would otherwise add a second set of measurements beside
    // the surviving one. The search goes by name, so it must match the name given to CreateObject
    // below.
    if (Engine::SceneManager::PersistentScene().Find("PerformanceMetrics")) return;
    auto& object = scene.CreateObject("PerformanceMetrics");
    object.AddComponent<Infrastructure::PersistentAcrossScenesComponent>();
    auto& fps = object.AddComponent<Multiplication::Scenes::Performance::PerformanceMetricsFPS>();
    // Both measurements watch the same two scenes; a scene that is missing from these lists, such
    // as the title, is not a target.
    fps.targetedScenes = {MapSceneName, LevelListSceneName};
    fps.calcualtionTime = 5.0f;
    auto& loading = object.AddComponent<Multiplication::Scenes::Performance::PerformanceMetricsLoadingProgress>();
    loading.targetedScenes = {MapSceneName, LevelListSceneName};
}

// The device handlers live for the whole run: they keep the screen awake while the game
// has the focus and let the system's timeout apply while it has not.
void AddDeviceHandlers(Engine::Scene& scene) {
    // The same guard as for the measurements: the name looked up here and the one created below
    // must stay equal, or each visit would add another pair of handlers.
    if (Engine::SceneManager::PersistentScene().Find("DeviceHandlers")) return;
    auto& object = scene.CreateObject("DeviceHandlers");
    object.AddComponent<Infrastructure::KeepAlive>();
    object.AddComponent<Infrastructure::Mobile::ScreenTimeoutHandler>();
}

void AddPreloads(Multiplication::Scenes::StartUp::StartUp& startUp) {
    // The entry is captured by value because the list is a temporary that ends with the loop,
    // while the stored calls run later; a captured reference would dangle. Nothing is loaded here,
    // the loop only queues one call for each of the texts.
    for (const auto& entry : StartUpStrings())
        startUp.localizedStringToPreload.push_back([entry] { return entry.PreloadAsync(); });
}

} // namespace

// Pairs of table and entry. A text added to the first screens belongs here too, or it is not among
// those read ahead.
std::vector<Engine::LocalizedString> StartUpStrings() {
    // The texts of the first screens: read before the title shows, so it opens complete.
    return {{"Shell", "GameName"}, {"Shell", "Tagline"}, {"Shell", "Play"}, {"Shell", "Parents"},
            {"GameMode", "Title"}, {"Shell", "Skip"},    {"Dialog", "Ok"},  {"Dialog", "Cancel"}};
}

void RegisterStartUpScene() {
    Engine::SceneManager::Register(StartUpSceneName, [](Engine::Scene& scene) {
        const auto assets = GameAssets::Get();
        auto& object = scene.CreateObject("StartUp");
        object.AddComponent<StartUpGreeter>();
        object.AddComponent<Multiplication::Scenes::StartUp::EnableCrashReporterUnhandledExceptionsProcessing>();
        auto& preloader = object.AddComponent<Multiplication::Scenes::StartUp::AssetsPreloader>();
        // The shared state objects that the preloader is to take care of; they come from the same
        // GameAssets as the scene loader below.
        preloader.scriptableObject = {assets.currentSectionIndex, assets.currentLevelIndex, assets.playersHealths,
                                      assets.useNewKeyboard, assets.player};
        object.AddComponent<Multiplication::Scenes::StartUp::NewInstallationMarker>().isNewInstall =
            ShellAssets::Get().isNewInstall;
        auto& startUp = object.AddComponent<Multiplication::Scenes::StartUp::StartUp>();
        startUp.loader = assets.sceneLoader;
        // The title is the next scene whatever the player's progress, since no condition is
        // checked here.
        startUp.sceneToLoad = TitleSceneName;
        AddPreloads(startUp);
        AddPerformanceMetrics(scene);
        AddDeviceHandlers(scene);
        PlaceGameRunningState();
    });
}

} // namespace Hollowpine::Game
