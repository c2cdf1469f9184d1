#pragma once
// The data assets of the game's flow, created on first use in each run: the first-run
// switches, the game-completed flag, the development switch of the action selection,
// the hint of the level's first touch, and the loaders (the one every screen uses sends
// a protected scene through the parental gate).
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"
#include "Multiplication/App/Levels/ISceneLoader.h"
#include "Multiplication/Scenes/SceneLoading/GuardedSceneLoader.h"
#include "Multiplication/Scenes/SceneLoading/ProtectedSceneLoaderAsset.h"

#include <memory>

namespace Hollowpine::Game {

struct ShellAssets {
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> isNewInstall;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> firstRun;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> gameCompleted;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> actionSelectionEnabled;
    std::shared_ptr<Multiplication::App::Help::SettingsHelpActionStatusVariable> touchKoalaHelp;
    // The album's newest photo: due once a second photo has been earned, seen when the
    // album has opened on it.
    std::shared_ptr<Multiplication::App::Help::SettingsHelpActionStatusVariable> photoAlbumHelp;
    std::shared_ptr<Multiplication::Scenes::ProtectedSceneLoaderAsset> protectedSceneLoader;
    // Every screen's loader: protected scenes go behind the gate.
    std::shared_ptr<Multiplication::Scenes::GuardedSceneLoader> loader;
    // The same, as the level stages take it.
    std::shared_ptr<Multiplication::App::Levels::ISceneLoader> stageLoader;

    [[nodiscard]] static ShellAssets Get();
};

} // namespace Hollowpine::Game
