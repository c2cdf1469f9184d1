#include "Game/Scenes/GameAssets.h"

#include "Engine/Core/Asset.h"
#include "Game/Scenes/LoadingScene.h"
#include "Multiplication/Scenes/Map/CoinsAmountPerSectionMapAsset.h"
#include "Multiplication/Scenes/SceneLoading/StageSceneLoader.h"

#include <functional>

namespace Hollowpine::Game {
namespace {

template <class T> std::shared_ptr<T> GetOrCreate(const std::string& name, const std::function<void(T&)>& setUp = {}) {
    if (auto found = Engine::Assets::Get<T>(name)) return found;
    auto created = Engine::Assets::Create<T>(name);
    if (setUp) setUp(*created);
    return created;
}

// Coins paid the first time an action of a section is completed: a little more in the
// later, harder sections.
constexpr int NumberOfPaidSections = 20;
int CoinsForSection(int sectionId) { return 2 + sectionId / 3; }

} // namespace

GameAssets GameAssets::Get() {
    using Infrastructure::Settings::SettingsBoolVariable;
    using Infrastructure::Variables::GlobalIntegerVariable;
    GameAssets assets;
    assets.currentSectionIndex = GetOrCreate<GlobalIntegerVariable>("CurrentSectionIndex");
    assets.currentLevelIndex = GetOrCreate<GlobalIntegerVariable>("CurrentLevelIndex");
    assets.currentActionIndex = GetOrCreate<GlobalIntegerVariable>("CurrentActionIndex");
    assets.playersHealths = GetOrCreate<GlobalIntegerVariable>(
        "PlayersHealths", [](GlobalIntegerVariable& lives) { lives.InitialValue = Lives; });
    assets.taskProgress = GetOrCreate<GlobalIntegerVariable>("TaskProgress");
    assets.proceedToNextActionOnFail =
        GetOrCreate<SettingsBoolVariable>("ProceedToNextActionOnFail", [](SettingsBoolVariable& setting) {
            setting.settingsKeyName = "Settings.ProceedOnFail";
        });
    assets.useNewKeyboard = GetOrCreate<SettingsBoolVariable>(
        "UseNewKeyboard", [](SettingsBoolVariable& setting) { setting.settingsKeyName = "Settings.UseNewKeyboard"; });
    assets.lastRunningLevelCompletedSuccessfully =
        GetOrCreate<Infrastructure::Variables::GlobalBoolVariable>("LastRunningLevelCompletedSuccessfully");
    assets.loadingProgress = GetOrCreate<Infrastructure::Variables::GlobalFloatVariable>("LoadingProgress");
    const auto progress = assets.loadingProgress;
    assets.sceneLoader = GetOrCreate<Multiplication::Scenes::SceneLoaderAsset>("SceneLoader", [progress](auto& loader) {
        loader.sceneLoadingScene = LoadingSceneName;
        loader.progress = progress;
    });
    const auto loader = assets.sceneLoader;
    assets.stageSceneLoader = GetOrCreate<Multiplication::Scenes::StageSceneLoader>(
        "StageSceneLoader", [loader](auto& adapter) { adapter.loader = loader; });
    assets.player = GetOrCreate<Multiplication::App::Player::PlayerAsset>("Player");

    auto coinsMap =
        GetOrCreate<Multiplication::Scenes::Map::CoinsAmountPerSectionMapAsset>("CoinsAmountPerSection", [](auto& map) {
            for (int section = 1; section <= NumberOfPaidSections; ++section) {
                Multiplication::Scenes::Map::ConisAmountPerSectionMapItem item;
                item.sectionId = section;
                item.coinsAmount = CoinsForSection(section);
                map.mapItems.push_back(item);
            }
        });
    auto latest = GetOrCreate<Infrastructure::Settings::SettingsIntegerVariable>(
        "LatestRewardedActionCode", [](auto& setting) { setting.settingsKeyName = "Candy.LatestActionIndexCode"; });
    assets.candyCoins = GetOrCreate<Multiplication::Scenes::Map::CandyCoinsAmountProviderAsset>(
        "CandyCoinsAmountProvider", [&](auto& provider) {
            provider.coinsAmountMap = coinsMap;
            provider.currentSectionIndex = assets.currentSectionIndex;
            provider.currentLevelIndex = assets.currentLevelIndex;
            provider.currentActionIndex = assets.currentActionIndex;
            provider.latestActionIndexCode = latest;
        });
    return assets;
}

} // namespace Hollowpine::Game
