/*
 * Connects the game to its outside services for one run, and handles the export and import of
 * player data. Start brings up the service host, hands the analytics and the remote configuration
 * callbacks that read the player's state, and subscribes to focus, pause and scene loads. The
 * first loaded scene then triggers the one-time hooks and creates a persistent object with the
 * long-lived components. The destructor undoes this, with the host stopped last. RunDataCommand
 * needs none of these services: it takes the folder's lock, works on the store file and returns an
 * exit status.
 */
#include "Game/Application/Services.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Services/ServiceHost.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/ContentFolder.h"
#include "Game/Application/DataFolder.h"
#include "Game/Application/DataFolderLock.h"
#include "Game/Application/PlayerDataBackup.h"
#include "Game/Scenes/GameAssets.h"
#include "Engine/Input/Input.h"
#include "Infrastructure/Audio/GameAudio.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Multiplication/Analytics/ApplicationLifetimeTracker.h"
#include "Multiplication/Analytics/LevelAnalyticTracker.h"
#include "Multiplication/Analytics/LevelsAnalyticsTracker.h"
#include "Multiplication/Analytics/ServiceAppAnalyticsInitializer.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Configuration/RemoteConfig.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/Parents/HuaweiPrivacyPolicyDialogManager.h"
#include "Multiplication/Diagnostics/ASTCSupportDetector.h"
#include "Multiplication/Diagnostics/EnableErrorAttachments.h"
#include "Multiplication/Diagnostics/LogStorage.h"

#include <filesystem>
#include <iostream>

namespace Hollowpine::Game {
namespace {

namespace fs = std::filesystem;
using Multiplication::App::Player::GameState;

// The first address that is not empty wins: command line, then preference, then the built-in one.
// With an empty argument and "X" in the preference the result is "X". The result may still be
// empty, which Start logs as no address.
std::string ChooseRemoteConfigUrl(const std::string& fromCommandLine) {
    if (!fromCommandLine.empty()) return fromCommandLine;
    auto fromSetting = Engine::Preferences::Current().GetString(GameServices::RemoteConfigUrlKey);
    if (!fromSetting.empty()) return fromSetting;
    return Engine::ServiceHost::DefaultRemoteConfigUrl();
}

// The tracker of one level scene, with the variables the level flow writes.
Engine::SceneObject& LevelTracker(Engine::Scene& scene) {
    // Called through the tracker field set in Start, with the scene to create the object in. The
    // variables come from the shared assets and audio, so that the tracker sees what the level
    // flow writes.
    auto& object = scene.CreateObject("LevelAnalyticTracker");
    auto& tracker = object.AddComponent<Multiplication::Analytics::LevelAnalyticTracker>();
    const auto assets = GameAssets::Get();
    tracker.currentSectionIndex = assets.currentSectionIndex;
    tracker.currentLevelIndex = assets.currentLevelIndex;
    tracker.lastRunningLevelCompletedSuccessfully = assets.lastRunningLevelCompletedSuccessfully;
    const auto audio = Infrastructure::Audio::GameAudio::Get();
    tracker.musicIsOn = audio.musicOnOffState;
    tracker.soundFxIsOn = audio.sfxOnOffState;
    return object;
}

// The hooks that run once, right after the first scene has loaded.
void RunFirstSceneHooks() {
    // The user id first, so that the events below already carry it.
    Multiplication::Analytics::ServiceAppAnalyticsInitializer::InitializeAsync().Forget();
    Multiplication::Analytics::ApplicationLifetimeTracker::InitializeOnLoad();
    Multiplication::Diagnostics::LogStorage::InitializeOnLoad();
    Multiplication::Diagnostics::EnableErrorAttachments::InitializeOnLoad();
}

} // namespace

// What Start sets up and the destructor has to take down. It lives on the heap at a fixed address,
// because the scene listener keeps a plain pointer to it.
struct GameServices::State {
    Engine::Disposable firstSceneLoaded;
    Engine::CompositeDisposable windowEvents;
    // Set once the first scene has loaded. It also serves as the mark that the one-time hooks have
    // run.
    Engine::Ref<Engine::SceneObject> remoteConfigObject;
};

GameServices::GameServices() : state_(std::make_unique<State>()) {}

std::unique_ptr<GameServices> GameServices::Start(const std::string& dataFolder, const std::string& remoteConfigUrl) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<GameServices> services(new GameServices());

    Engine::ServiceHostOptions options;
    options.dataFolder = dataFolder;
    options.remoteConfigUrl = ChooseRemoteConfigUrl(remoteConfigUrl);
    // The address of the current store is passed, so the player's store must be the current one
    // before Start is called.
    options.preferences = &Engine::Preferences::Current();
    Engine::ServiceHost::Start(options);
    Engine::Analytics::Service().SetCollectionEnabled(true);

    // What the analytics and the remote configuration read of the player's state.
    Multiplication::Analytics::AppAnalytics::Levels::SetCustomModeSource([] {
        Multiplication::Analytics::AppAnalytics::Levels::CustomModeState state;
        // Outside the custom mode the state goes back as constructed, without operands; the
        // settings are read in the custom mode alone.
        if (GameState::Mode().Value() != Multiplication::GameMode::Custom) return state;
        const auto settings = GameState::CustomModeSettings();
        state.isCustomMode = true;
        state.operands1 = settings->Operand1Values();
        state.operands2 = settings->Operand2Values();
        state.swipeOperands = settings->SwipeOperands();
        return state;
    });
    Multiplication::App::Configuration::RemoteConfig::SetActiveLevelSource([] {
        // Read at the time of the call, so the section and level are those of that moment and not
        // of the start.
        const auto& progress = GameState::Progress();
        return Multiplication::App::Configuration::RemoteConfig::ActiveLevel{progress.ActiveSectionId(),
                                                                             progress.ActiveLevelId()};
    });

    // The window's focus and minimizing are the application's focus and pause.
    services->state_->windowEvents.Add(Engine::Input::FocusChanged().Subscribe(
        [](bool focused) { Infrastructure::Mobile::ApplicationLifecycle::NotifyFocus(focused); }));
    services->state_->windowEvents.Add(Engine::Input::PauseChanged().Subscribe(
        [](bool paused) { Infrastructure::Mobile::ApplicationLifecycle::NotifyPause(paused); }));

    // The listener uses the raw state pointer, so it must be disposed before the state is freed;
    // the destructor does so.
    services->state_->firstSceneLoaded =
        Engine::SceneManager::AddSceneLoadedListener([state = services->state_.get()](Engine::Scene&) {
            // The listener stays subscribed for later scenes too. While the object lives, each
            // further load returns here, so the hooks do not run twice and no second object is
            // made.
            if (state->remoteConfigObject) return;
            RunFirstSceneHooks();
            // The fetch runs once per run; its object survives scene loads.
            auto& object = Engine::SceneManager::PersistentScene().CreateObject("RemoteConfig");
            object.AddComponent<Multiplication::App::Configuration::RemoteConfig>();
            object.AddComponent<Multiplication::Analytics::ServiceAppAnalyticsInitializer>();
            object.AddComponent<Multiplication::Diagnostics::ASTCSupportDetector>();
            object.AddComponent<Multiplication::App::UI::Parents::HuaweiPrivacyPolicyDialogManager>().dialogTemplate =
                Multiplication::App::UI::Parents::PrivacyPolicyDialog();
            // The function itself is stored, not a tracker: each call makes a new tracker object
            // in the scene it is given.
            object.AddComponent<Multiplication::Analytics::LevelsAnalyticsTracker>().tracker = LevelTracker;
            // Set last, after all components are on the object.
            state->remoteConfigObject = Engine::Ref<Engine::SceneObject>(&object);
        });

    // Logs the address that was chosen, which may come from the preference or the build and not
    // from the argument.
    Engine::Log::Information("[GameServices]: services started in " + dataFolder +
                             (options.remoteConfigUrl.empty()
                                  ? std::string(", no remote configuration address")
                                  : ", remote configuration from " + options.remoteConfigUrl));
    return services;
}

// The order matters. The quit is reported while the host still runs, and the subscriptions end
// before the object goes, so that no scene load can create it again. The host stops last, after
// everything here that may use it.
GameServices::~GameServices() {
    Multiplication::Analytics::ApplicationLifetimeTracker::OnApplicationQuit();
    state_->windowEvents.Dispose();
    state_->firstSceneLoaded.Dispose();
    // Lock gives null when no scene was loaded or the object is already gone. It is destroyed at
    // once, so its components are gone before the sources they may ask are cleared.
    if (auto object = state_->remoteConfigObject.Lock()) Engine::DestroyImmediate(object.get());
    // Empty functions take the place of the callbacks set in Start, so the player's state is no
    // longer read through them.
    Multiplication::App::Configuration::RemoteConfig::SetActiveLevelSource({});
    Multiplication::Analytics::AppAnalytics::Levels::SetCustomModeSource({});
    Multiplication::Diagnostics::LogStorage::Reset();
    Engine::ServiceHost::Stop();
}

std::optional<int> RunDataCommand(const std::string& exportFile, const std::string& importFile,
                                  const std::string& dataFolder) {
    // No value means that no data command was given and the caller can go on. Otherwise the status
    // is 0 for success, 1 for a failure and 2 for options that contradict each other.
    if (exportFile.empty() && importFile.empty()) return std::nullopt;
    if (!exportFile.empty() && !importFile.empty()) {
        std::cerr << "hollowpine-tables: --export-data and --import-data cannot be used together\n";
        return 2;
    }
    try {
        const bool exporting = !exportFile.empty();
        // An export only reads, so that the progress can be copied off a read-only or
        // full disk; it creates nothing in the data folder.
        const auto folder = ResolveDataFolder(dataFolder, !exporting);
        // A game playing on the folder would write over an import at its next answer, and
        // an export taken mid-level could hold the progress without its coins: both wait
        // for the game to close.
        const auto lock = DataFolderLock::Take(folder, exporting);
        // The lock is a local of the try block, so it is held until the store work is done and the
        // result printed. It is taken before the store file is opened.
        if (lock.outcome != DataFolderLock::Outcome::Taken) {
            std::cerr << "hollowpine-tables: the player data was not " << (exporting ? "exported" : "imported") << ": "
                      << (lock.outcome == DataFolderLock::Outcome::InUse
                              ? FolderInUseMessage(folder) + "; close it and try again"
                              : lock.error)
                      << "\n";
            return 1;
        }
        // Only an import may change the folder; an export has to work on a read-only disk and
        // leaves this out.
        if (!exporting) SecureDataFolder(folder);
        const auto path = (fs::path(folder) / Engine::SqlitePreferenceStore::FileName).string();
        // The store must be the real file: an export or import into a store kept in
        // memory would silently do nothing.
        PlayerDataBackupResult result;
        if (exporting) {
            // Export is given nothing but the target file, so the store and its key folder must be
            // set before the call.
            std::shared_ptr<Engine::IPreferenceStore> store = Engine::SqlitePreferenceStore::OpenReadOnly(path);
            Engine::Preferences::SetCurrent(store);
            Engine::EncryptedPreferences::UseKeyFolder(folder, false);
            result = PlayerDataBackup::Export(exportFile);
        } else {
            // The worn clothes are checked against the wardrobe of the content. Without
            // content (a broken install) they are left out, named, and the rest goes in.
            try {
                const auto content = FindContent(ThisRunsContentSearch());
                Engine::ContentFolders::Use(content.source, content.generated);
            } catch (const std::exception& error) {
                Engine::Log::Warning(std::string("[PlayerDataBackup]: ") + error.what());
            }
            result = PlayerDataBackup::ImportIntoStore(importFile, path, folder);
        }
        // Both ways end here: the player state is forgotten first, then the store is let go, also
        // when the command did not succeed.
        GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        if (!result.succeeded) {
            std::cerr << "hollowpine-tables: " << result.message << "\n";
            return 1;
        }
        std::cout << "hollowpine-tables: " << result.message << "\n";
        return 0;
    } catch (const std::exception& error) {
        // Both files given was refused above, so an empty export file here means that an import
        // was running.
        std::cerr << "hollowpine-tables: " << (exportFile.empty() ? "import" : "export")
                  << " of the player data failed: " << error.what() << "\n";
        return 1;
    }
}

} // namespace Hollowpine::Game
