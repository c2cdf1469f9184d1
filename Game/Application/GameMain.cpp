#include "Game/Application/GameMain.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/CommandLine.h"
#include "Game/Application/DataFolder.h"
#include "Game/Scenes/StartUpScene.h"

#include <filesystem>
#include <iostream>

namespace Hollowpine::Game {
namespace {

std::string VersionText() { return std::string(HP_BUNDLE_VERSION) + "." + HP_BUILD_NUMBER; }

int Play(const CommandLine& line) {
    const auto dataFolder = ResolveDataFolder(line.dataDir);
    Engine::Log::SetConsoleVerbose(line.verbose);
    Engine::Log::SetLogFile((std::filesystem::path(dataFolder) / "hollowpine-tables.log").string());

    auto opened = Engine::SqlitePreferenceStore::OpenOrRecover(
        (std::filesystem::path(dataFolder) / Engine::SqlitePreferenceStore::FileName).string());
    Engine::Preferences::SetCurrent(opened.store);
    Engine::EncryptedPreferences::UseKeyFolder(dataFolder);
    if (line.seed) Engine::Random::InitState(*line.seed);

    std::unique_ptr<Engine::IClock> clock;
    if (line.headless) clock = std::make_unique<Engine::FixedStepClock>(1.0 / 60.0);
    else clock = std::make_unique<Engine::RealClock>();
    Engine::Application app(std::move(clock));

    RegisterStartUpScene();
    (void)Engine::SceneManager::LoadSceneAsync(line.scene.empty() ? StartUpSceneName : line.scene);
    const int exitCode = app.Run(line.frames);
    Engine::Preferences::Current().Save();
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
    try {
        return Play(line);
    } catch (const std::exception& error) {
        std::cerr << "hollowpine-tables: " << error.what() << "\n";
        Engine::Log::Error(error.what());
        return 1;
    }
}

} // namespace Hollowpine::Game
