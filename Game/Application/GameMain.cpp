#include "Game/Application/GameMain.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/CommandLine.h"
#include "Game/Application/ContentFolder.h"
#include "Game/Application/DataFolder.h"
#include "Game/Application/DataFolderLock.h"
#include "Game/Application/Presentation.h"
#include "Game/Application/ReportCommand.h"
#include "Game/Application/SceneBuildFallback.h"
#include "Game/Application/Services.h"
#include "Game/Application/SessionBus.h"
#include "Game/Automation/AutomationRunner.h"
#include "Game/Automation/AutomationScript.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/GalleryScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LevelScenePlan.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/MapScene.h"
#include "Game/Scenes/InventoryScene.h"
#include "Game/Scenes/PhotoAlbumScene.h"
#include "Game/Scenes/ParentsScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/SettingsScene.h"
#include "Game/Scenes/StartUpScene.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/TitleScene.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/LocalizationStartup.h"
#include "Multiplication/Scenes/StartUp/ApplicationOpeningTracker.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace Hollowpine::Game {
namespace {

std::string VersionText() { return std::string(HP_BUNDLE_VERSION) + "." + HP_BUILD_NUMBER; }

void RegisterScenes() {
    RegisterStartUpScene();
    RegisterGalleryScene();
    RegisterLoadingScene();
    RegisterLevelListScene();
    RegisterCreditsScene();
    RegisterSettingsScene();
    RegisterParentsScene();
    RegisterLevelScenes();
    RegisterMapScene();
    RegisterPhotoAlbumScene();
    RegisterInventoryScene();
    RegisterTitleScene();
    RegisterIntroScene();
}

// The levels of the current mode, section by section: "1.1-1.7, 2.1-2.6, ...".
std::string LevelRanges(const std::vector<LevelDescriptor>& levels) {
    std::string text;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Compares neighbours only, so the levels of a section must stand next to each other. A
        // section with the single level 3.1 is first and last at once and prints as "3.1", without
        // a dash.
        const bool first = i == 0 || levels[i - 1].SectionId() != levels[i].SectionId();
        const bool last = i + 1 == levels.size() || levels[i + 1].SectionId() != levels[i].SectionId();
        if (first) text += (text.empty() ? "" : ", ") + levels[i].ToString();
        if (last && !first) text += "-" + levels[i].ToString();
    }
    return text;
}

// The scene to start with: --level, --scene or the start-up scene. Prints why and
// returns nothing when the request cannot be met.
std::optional<std::string> ChooseFirstScene(const CommandLine& line) {
    // A level wins over a scene when both are given.
    if (!line.level.empty()) {
        // The argument has to name a level of the current mode; one that parses but is not in that
        // mode's list is refused like a malformed one.
        const auto mode = Multiplication::App::Player::GameState::Mode().Value();
        const auto levels = LevelsOf(ConfigurationFor(mode));
        const auto level = ParseLevelArgument(line.level);
        if (!level || std::find(levels.begin(), levels.end(), *level) == levels.end()) {
            std::cerr << "hollowpine-tables: there is no level '" << line.level << "' in the "
                      << Multiplication::ToString(mode) << " game; the levels are " << LevelRanges(levels) << "\n";
            return std::nullopt;
        }
        return LevelSceneName(*level);
    }
    const std::string scene = line.scene.empty() ? StartUpSceneName : line.scene;
    // A protected scene opens only through its guard, over the title.
    if (ShellAssets::Get().loader->IsProtected(scene)) return std::string(TitleSceneName);
    if (!Engine::SceneManager::IsRegistered(scene)) {
        std::cerr << "hollowpine-tables: there is no scene '" << scene << "'\n";
        return std::nullopt;
    }
    return scene;
}

// Once the title is there, asks for the protected scene through the loader every screen
// uses, so the command line meets the same gate as a tap.
void AskForProtectedScene(const std::string& scene) {
    // The handle exists before the listener does, because the lambda has to hold what
    // AddSceneLoadedListener returns only afterwards. Shared ownership keeps it alive once this
    // function has returned.
    auto once = std::make_shared<Engine::Disposable>();
    *once = Engine::SceneManager::AddSceneLoadedListener([once, scene](Engine::Scene&) {
        if (once->IsDisposed()) return;
        // Disposed before the request goes out, so that the loading of the requested scene does
        // not ask for it again.
        once->Dispose();
        ShellAssets::Get().loader->LoadScene(scene).Forget();
    });
}

int Play(const CommandLine& line) {
    std::optional<Automation::ParsedScript> script;
    if (!line.automation.empty()) {
        script = Automation::LoadScript(line.automation);
        if (!script->Ok()) {
            std::cerr << "hollowpine-tables: " << line.automation << ": " << script->error << "\n";
            return 2;
        }
    }
    // A broken install stops here with the folders it looked in, before a window opens.
    ContentLocation content;
    try {
        content = FindContent(ThisRunsContentSearch());
    } catch (const Engine::Exception& error) {
        std::cerr << "hollowpine-tables: " << error.what() << "\n";
        return 1;
    }
    Engine::ContentFolders::Use(content.source, content.generated);
    const auto dataFolder = ResolveDataFolder(line.dataDir);
    // Before anything in the folder is opened: a second game must not touch the first's files.
    auto lock = DataFolderLock::Take(dataFolder);
    if (lock.outcome == DataFolderLock::Outcome::InUse) {
        const bool asked = !line.headless && DataFolderLock::AskToRaise(dataFolder);
        std::cerr << "hollowpine-tables: " << FolderInUseMessage(dataFolder)
                  << (asked ? "; its window is brought to the front" : "") << "\n";
        return 1;
    }
    Engine::Log::SetConsoleVerbose(line.verbose);
    Engine::Log::SetLogFile((std::filesystem::path(dataFolder) / "hollowpine-tables.log").string());
    SecureDataFolder(dataFolder);
    // A folder where no lock file can be made (a read-only disk) takes no writes from any
    // game either, so the run goes on.
    if (lock.outcome == DataFolderLock::Outcome::Failed) Engine::Log::Warning("[DataFolder]: " + lock.error);

    auto opened = Engine::SqlitePreferenceStore::OpenOrRecover(
        (std::filesystem::path(dataFolder) / Engine::SqlitePreferenceStore::FileName).string());
    // The fsyncs of the saves (after every answer) are made away from the frames.
    if (auto* file = dynamic_cast<Engine::SqlitePreferenceStore*>(opened.store.get())) file->SaveInBackground();
    Engine::Preferences::SetCurrent(opened.store);
    Engine::EncryptedPreferences::UseKeyFolder(dataFolder);
    if (line.seed) Engine::Random::InitState(*line.seed);

    std::unique_ptr<Engine::IClock> clock;
    if (line.headless)
        clock = std::make_unique<Engine::FixedStepClock>(1.0 / 60.0);
    else
        clock = std::make_unique<Engine::RealClock>();
    Engine::Application app(std::move(clock));

    if (!line.headless && KeepSessionBusFromLaunching())
        Engine::Log::Information("[GameMain]: the session has no message bus; none is started for the game");
    PresentationOptions presentationOptions;
    presentationOptions.headless = line.headless;
    presentationOptions.fullscreen = line.fullscreen;
    presentationOptions.screenshotDir = line.screenshotDir;
    presentationOptions.renderer = RendererChoiceFor(line.renderer);
    std::string presentationError;
    auto presentation = Presentation::Start(presentationOptions, presentationError);
    if (!presentation) {
        std::cerr << "hollowpine-tables: " << presentationError << "\n";
        return 1;
    }
    auto services = GameServices::Start(dataFolder, line.remoteConfigUrl);
    if (lock.lock && !line.headless)
        lock.lock->CheckForRaiseRequests([shown = presentation.get()] { shown->RaiseWindow(); });

    RegisterScenes();
    // A screen that fails to build (a broken content file) leads back to the title.
    auto fallBack = FallBackWhenASceneFailsToBuild(TitleSceneName);
    // Once per run, after the first scene has loaded: count this start. The count is read
    // only by later screens, and its write syncs the player's data to the disk, so it
    // waits until the window shows its first frame.
    auto countOpening = std::make_shared<Engine::Disposable>();
    *countOpening =
        Engine::SceneManager::AddSceneLoadedListener([countOpening, shown = presentation.get()](Engine::Scene&) {
            if (countOpening->IsDisposed()) return;
            countOpening->Dispose();
            shown->WhenFirstFrameShown(
                [] { Multiplication::Scenes::StartUp::ApplicationOpeningTracker::InitializeOnLoad(); });
        });
    // Once per run: choose the locale. Our scenes are built while they load, and their texts
    // are read then, so the choice is made before the first scene starts loading (a level or
    // screen started with --level or --scene shows its texts in the chosen language too).
    Multiplication::Localization::LocalizationStartup::InitializeOnLoad(line.language);
    const auto firstScene = ChooseFirstScene(line);
    if (!firstScene) return 2;
    (void)Engine::SceneManager::LoadSceneAsync(*firstScene);
    if (!line.scene.empty() && ShellAssets::Get().loader->IsProtected(line.scene)) AskForProtectedScene(line.scene);
    if (script) {
        Automation::AutomationOptions automation;
        automation.steps = std::move(script->steps);
        automation.saveScreenshot = [shown = presentation.get()](const std::string& name) {
            return shown->SaveScreenshot(name);
        };
        Automation::StartAutomation(std::move(automation));
    }
    const int exitCode = app.Run(line.frames);
    Engine::Preferences::Current().Save();
    if (auto* file = dynamic_cast<Engine::SqlitePreferenceStore*>(opened.store.get())) file->FlushSaves();
    return exitCode;
}

} // namespace

int GameMain(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = ParseCommandLine(arguments);
    if (!parsed.commandLine) {
        std::cerr << "hollowpine-tables: " << parsed.error << "\n\n" << Usage();
        return 2;
    }
    const auto& line = *parsed.commandLine;
    if (line.help) {
        std::cout << Usage();
        return 0;
    }
    if (line.version) {
        std::cout << "Hollowpine Tables " << VersionText() << "\n";
        return 0;
    }
    if (auto status = RunDataCommand(line.exportData, line.importData, line.dataDir)) return *status;
    if (!line.report.empty()) return RunReportCommand(line.report, line.dataDir, line.language);
    try {
        return Play(line);
    } catch (const std::exception& error) {
        std::cerr << "hollowpine-tables: " << error.what() << "\n";
        Engine::Log::Error(error.what());
        return 1;
    }
}

} // namespace Hollowpine::Game
