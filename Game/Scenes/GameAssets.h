#pragma once
// The data assets the scenes share during one run: the level indices, lives and task
// progress, the switches, the scene loader with its progress, the purse and the coin
// amounts. Created on first use in each run (the asset registry is emptied at its end).
#include "Infrastructure/App/State/ApplicationState.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Settings/SettingsIntegerVariable.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Infrastructure/Variables/GlobalFloatVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/ISceneLoader.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/Scenes/Map/CandyCoinsAmountProviderAsset.h"
#include "Multiplication/Scenes/SceneLoading/SceneLoaderAsset.h"

#include <memory>

namespace Hollowpine::Game {

struct GameAssets {
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentActionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> playersHealths; // starts at Lives
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> taskProgress;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> proceedToNextActionOnFail;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> useNewKeyboard;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> lastRunningLevelCompletedSuccessfully;
    std::shared_ptr<Infrastructure::Variables::GlobalFloatVariable> loadingProgress;
    std::shared_ptr<Multiplication::Scenes::SceneLoaderAsset> sceneLoader;
    // The same loader, as the level stages take it.
    std::shared_ptr<Multiplication::App::Levels::ISceneLoader> stageSceneLoader;
    std::shared_ptr<Multiplication::App::Player::PlayerAsset> player;
    std::shared_ptr<Multiplication::Scenes::Map::CandyCoinsAmountProviderAsset> candyCoins;
    // The application-wide state: paused stops game time and sound; a scene that can be
    // paused starts in the running state, and each action of a level announces itself as
    // the action state while it runs.
    std::shared_ptr<Infrastructure::App::State::ApplicationStateVariable> applicationState;
    Infrastructure::App::State::ApplicationStatePtr pausedState;
    Infrastructure::App::State::ApplicationStatePtr actionState;
    Infrastructure::App::State::ApplicationStatePtr runningState;

    static constexpr int Lives = 3;

    // The assets of the running application, created when missing.
    [[nodiscard]] static GameAssets Get();
};

// The game's time loop for the rest of the run (once per run, on an object that survives
// scene loads): game time and sound stop in the paused state, and every scene load starts
// the new scene at normal speed, whatever speed the last stage of a level had set.
void PlaceGameRunningState();

} // namespace Hollowpine::Game
