/*
 * Gathers the flow's named assets into one bundle of shared pointers: each is fetched by its name
 * or created, and where it needs settings a callback fills them in. The switches and hints stand
 * alone, while the loaders build on one another, so their order here matters. A scene request from
 * a level stage passes through the adapter to the guarded loader, which hands it to the plain
 * loader or to the gate.
 */
#include "Game/Scenes/StartUpSceneAssets.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/SettingsScene.h"
#include "Game/Scenes/TitleSceneDialogs.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Scenes/SceneLoading/StageSceneLoader.h"

namespace Hollowpine::Game {

// Callers may each take their own ShellAssets and still share state, because the asset names and
// not the struct identify the objects.
ShellAssets ShellAssets::Get() {
    using Infrastructure::Settings::SettingsBoolVariable;
    ShellAssets assets;
    assets.isNewInstall =
        Engine::Assets::GetOrCreate<SettingsBoolVariable>("IsNewInstall", [](SettingsBoolVariable& setting) {
            setting.settingsKeyName = "App.IsNewInstall";
            setting.InitialValue = true;
        });
    assets.firstRun = Engine::Assets::GetOrCreate<SettingsBoolVariable>("FirstRun", [](SettingsBoolVariable& setting) {
        setting.settingsKeyName = "App.FirstRun";
        setting.InitialValue = true;
    });
    assets.gameCompleted = Engine::Assets::GetOrCreate<Infrastructure::Variables::GlobalBoolVariable>("GameCompleted");
    // Offered only by a development build; there it is on unless switched off.
    assets.actionSelectionEnabled = Engine::Assets::GetOrCreate<SettingsBoolVariable>(
        "ActionSelectionUIEnabled", [](SettingsBoolVariable& setting) {
            setting.settingsKeyName = "Development.ActionSelectionUIEnabled";
            setting.InitialValue = Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode();
        });
    assets.touchKoalaHelp = Engine::Assets::GetOrCreate<Multiplication::App::Help::SettingsHelpActionStatusVariable>(
        "TouchKoalaHelp", [](auto& state) { state.settingsKeyName = "Help.TouchKoala"; });
    assets.photoAlbumHelp = Engine::Assets::GetOrCreate<Multiplication::App::Help::SettingsHelpActionStatusVariable>(
        "PhotoAlbumHelp", [](auto& state) { state.settingsKeyName = "Help.PhotoAlbum"; });

    const auto normal = GameAssets::Get().sceneLoader;
    assets.protectedSceneLoader = Engine::Assets::GetOrCreate<Multiplication::Scenes::ProtectedSceneLoaderAsset>(
        "ProtectedSceneLoader", [normal](auto& loader) {
            // The gate gets the plain loader: the guarded one built below would send a protected
            // scene straight back to the gate.
            loader.loader = normal;
            loader.protectedSceneGuardTemplate = ProtectedSceneGuardTemplate();
        });
    // A local copy, since a lambda can capture a variable but not a member of assets.
    const auto guarded = assets.protectedSceneLoader;
    assets.loader = Engine::Assets::GetOrCreate<Multiplication::Scenes::GuardedSceneLoader>(
        "GuardedSceneLoader", [normal, guarded](auto& loader) {
            loader.loader = normal;
            loader.protectedLoader = guarded;
            // The parents' section and the screens that belong to it.
            loader.protectedScenes = {ParentsSceneName, SettingsSceneName, CreditsSceneName};
        });
    const auto routed = assets.loader;
    // Wraps the guarded loader, not the plain one, so a stage asking for a protected scene meets
    // the gate too.
    assets.stageLoader = Engine::Assets::GetOrCreate<Multiplication::Scenes::StageSceneLoader>(
        "GuardedStageSceneLoader", [routed](auto& adapter) { adapter.loader = routed; });
    return assets;
}

} // namespace Hollowpine::Game
