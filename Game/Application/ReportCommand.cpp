/*
 * Makes the report for one command-line call and returns the exit status. It points the content
 * folders, the current preference store, the key folder and the language at the player's data, in
 * that order, then lets WriteReport do the work, which is given nothing but the target file.
 */
#include "Game/Application/ReportCommand.h"

#include "Engine/Core/ContentFolders.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/ContentFolder.h"
#include "Game/Application/DataFolder.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/Report.h"
#include "Multiplication/Localization/LocalizationStartup.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace Hollowpine::Game {

int RunReportCommand(const std::string& file, const std::string& dataDir, const std::string& language) {
    namespace fs = std::filesystem;
    try {
        const auto content = FindContent(ThisRunsContentSearch());
        Engine::ContentFolders::Use(content.source, content.generated);
        Engine::Log::SetConsoleEnabled(false);
        // The report only reads the player's data: nothing is created or changed.
        const auto folder = ResolveDataFolder(dataDir, false);
        const auto path = fs::path(folder) / Engine::SqlitePreferenceStore::FileName;
        std::shared_ptr<Engine::IPreferenceStore> store;
        // A folder without a store file is no error: an empty store in memory takes its place, so
        // nothing has to be created on disk.
        if (fs::exists(path)) store = Engine::SqlitePreferenceStore::OpenReadOnly(path.string());
        else store = std::make_shared<Engine::MemoryPreferenceStore>();
        Engine::Preferences::SetCurrent(store);
        Engine::EncryptedPreferences::UseKeyFolder(folder, false);
        Multiplication::Localization::LocalizationStartup::InitializeOnLoad(language);

        const auto result = Multiplication::App::Statistics::WriteReport(file);
        // The player state is dropped before the store it belongs to.
        Multiplication::App::Player::GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        Engine::Log::SetConsoleEnabled(true);
        // A refused write comes back in the result and a thrown error goes to the catch below;
        // both end with status 1.
        if (!result.written) {
            std::cerr << "hollowpine-tables: the report was not written: " << result.message << "\n";
            return 1;
        }
        std::cout << "hollowpine-tables: report written to " << result.message << "\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "hollowpine-tables: the report was not written: " << error.what() << "\n";
        return 1;
    }
}

} // namespace Hollowpine::Game
