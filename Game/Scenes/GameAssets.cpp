/*
 * Looks up the run's shared data by name in the asset registry and hands it to the scene builders
 * as one struct of shared pointers. Assets that need more than a name come with a small setup
 * function, and later ones are wired to earlier ones, so the order of the requests matters. A
 * second function puts one manager object in the persistent scene and gives it the state variable
 * and the paused state from that same struct.
 */
#include "Game/Scenes/GameAssets.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/App/State/GameRunningStateManager.h"
#include "Game/Scenes/LoadingScene.h"
#include "Multiplication/Scenes/Map/CoinsAmountPerSectionMapAsset.h"
#include "Multiplication/Scenes/SceneLoading/StageSceneLoader.h"

namespace Hollowpine::Game {
namespace {

// Coins paid the first time an action of a section is completed: a little more in the
// later, harder sections.
constexpr int NumberOfPaidSections = 20;
// Whole-number division, so the amount rises by one every third section: sections 1 and 2 pay 2
// coins, 3 to 5 pay 3, and section 20 pays 2 + 6 = 8.
int CoinsForSection(int sectionId) { return 2 + sectionId / 3; }

} // namespace

// Each call returns a new struct, but its pointers come from the registry by name, so callers
// within one run share the same objects.
GameAssets GameAssets::Get() {
    using Infrastructure::Settings::SettingsBoolVariable;
    using Infrastructure::Variables::GlobalIntegerVariable;
    GameAssets assets;
    assets.currentSectionIndex = Engine::Assets::GetOrCreate<GlobalIntegerVariable>("CurrentSectionIndex");
    assets.currentLevelIndex = Engine::Assets::GetOrCreate<GlobalIntegerVariable>("CurrentLevelIndex");
    assets.currentActionIndex = Engine::Assets::GetOrCreate<GlobalIntegerVariable>("CurrentActionIndex");
    assets.playersHealths = Engine::Assets::GetOrCreate<GlobalIntegerVariable>(
        "PlayersHealths", [](GlobalIntegerVariable& lives) { lives.InitialValue = Lives; });
    assets.taskProgress = Engine::Assets::GetOrCreate<GlobalIntegerVariable>("TaskProgress");
    assets.proceedToNextActionOnFail = Engine::Assets::GetOrCreate<SettingsBoolVariable>(
        "ProceedToNextActionOnFail",
        [](SettingsBoolVariable& setting) { setting.settingsKeyName = "Settings.ProceedOnFail"; });
    assets.useNewKeyboard = Engine::Assets::GetOrCreate<SettingsBoolVariable>(
        "UseNewKeyboard", [](SettingsBoolVariable& setting) { setting.settingsKeyName = "Settings.UseNewKeyboard"; });
    assets.lastRunningLevelCompletedSuccessfully =
        Engine::Assets::GetOrCreate<Infrastructure::Variables::GlobalBoolVariable>(
            "LastRunningLevelCompletedSuccessfully");
    assets.loadingProgress =
        Engine::Assets::GetOrCreate<Infrastructure::Variables::GlobalFloatVariable>("LoadingProgress");
    // Copied to a local so the setup can hold the pointer by value. The progress variable must be
    // requested first, or the loader would be given a null pointer.
    const auto progress = assets.loadingProgress;
    assets.sceneLoader =
        Engine::Assets::GetOrCreate<Multiplication::Scenes::SceneLoaderAsset>("SceneLoader", [progress](auto& loader) {
            loader.sceneLoadingScene = LoadingSceneName;
            loader.progress = progress;
        });
    const auto loader = assets.sceneLoader;
    assets.stageSceneLoader = Engine::Assets::GetOrCreate<Multiplication::Scenes::StageSceneLoader>(
        "StageSceneLoader", [loader](auto& adapter) { adapter.loader = loader; });
    assets.player = Engine::Assets::GetOrCreate<Multiplication::App::Player::PlayerAsset>("Player");

    auto coinsMap = Engine::Assets::GetOrCreate<Multiplication::Scenes::Map::CoinsAmountPerSectionMapAsset>(
        "CoinsAmountPerSection", [](auto& map) {
            // Section ids count from 1 and the last one is included. The loop appends, so running
            // it twice on one map would list each section twice.
            for (int section = 1; section <= NumberOfPaidSections; ++section) {
                Multiplication::Scenes::Map::ConisAmountPerSectionMapItem item;
                item.sectionId = section;
                item.coinsAmount = CoinsForSection(section);
                map.mapItems.push_back(item);
            }
        });
    auto latest = Engine::Assets::GetOrCreate<Infrastructure::Settings::SettingsIntegerVariable>(
        "LatestRewardedActionCode", [](auto& setting) { setting.settingsKeyName = "Candy.LatestActionIndexCode"; });
    // This setup captures by reference, so it must run before Get returns, and the coin map, the
    // latest code and the three indices have to be filled in above it.
    assets.candyCoins = Engine::Assets::GetOrCreate<Multiplication::Scenes::Map::CandyCoinsAmountProviderAsset>(
        "CandyCoinsAmountProvider", [&](auto& provider) {
            provider.coinsAmountMap = coinsMap;
            provider.currentSectionIndex = assets.currentSectionIndex;
            provider.currentLevelIndex = assets.currentLevelIndex;
            provider.currentActionIndex = assets.currentActionIndex;
            provider.latestActionIndexCode = latest;
        });
    using Infrastructure::App::State::ApplicationState;
    assets.applicationState =
        Engine::Assets::GetOrCreate<Infrastructure::App::State::ApplicationStateVariable>("CurrentApplicationState");
    assets.pausedState = Engine::Assets::GetOrCreate<ApplicationState>("Paused");
    assets.actionState = Engine::Assets::GetOrCreate<ApplicationState>("Action");
    assets.runningState = Engine::Assets::GetOrCreate<ApplicationState>("Running");
    return assets;
}

void PlaceGameRunningState() {
    auto& persistent = Engine::SceneManager::PersistentScene();
    // The object's name is the once-only guard: a later call finds it and returns before a second
    // manager is added. It must match the name given to CreateObject below.
    if (persistent.Find("GameRunningState")) return;
    const auto assets = GameAssets::Get();
    auto& manager = persistent.CreateObject("GameRunningState")
                        .AddComponent<Infrastructure::App::State::GameRunningStateManager>();
    manager.applicationState = assets.applicationState;
    manager.pauseGameState = assets.pausedState;
}

} // namespace Hollowpine::Game
