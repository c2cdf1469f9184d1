// The player's data folder is private whatever the umask: the folder 0700, every file
// the game makes in it 0600, and files left readable by older versions tightened.
#include "Engine/Core/Log.h"
#include "Engine/Services/CrashReporter.h"
#include "Engine/Services/SqliteAnalyticsService.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/SqlitePreferenceStore.h"
#include "Game/Application/DataFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <stdexcept>
#include <sys/stat.h>

namespace Hollowpine::Tests {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Every folder and file below folder (itself included) with a mode other than the
// private ones, as "path mode" lines; empty when all are private.
std::string NotPrivate(const fs::path& folder) {
    std::string found;
    const auto check = [&found](const fs::path& path) {
        const auto type = fs::symlink_status(path).type();
        const mode_t wanted = type == fs::file_type::directory ? 0700 : 0600;
        if (type != fs::file_type::symlink && ModeOf(path) != wanted)
            found += path.string() + " " + std::to_string(ModeOf(path)) + "\n";
    };
    check(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        check(entry.path());
    return found;
}

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        root = fs::temp_directory_path() / ("hollowpine-folder-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(root);
        Engine::Log::SetConsoleEnabled(false);
        // The most open umask there is: nothing the game makes may rely on it.
        previousMask = ::umask(0);
    }
    void TearDown() override {
        ::umask(previousMask);
        Engine::Log::SetLogFile("");
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EncryptedPreferences::ResetKey();
        Engine::Log::SetConsoleEnabled(true);
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    mode_t previousMask = 0;
};

TEST_F(DataFolderTest, EverythingTheGameMakesIsOwnerOnlyUnderAnOpenUmask) {
    const auto folder = fs::path(Game::ResolveDataFolder((root / "share" / "hollowpine-tables").string()));
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(root / "share"), 0700u);

    Engine::Log::SetLogFile((folder / "hollowpine-tables.log").string());
    Engine::Log::Warning("a line for the log file");
    auto opened = Engine::SqlitePreferenceStore::OpenOrRecover((folder / "preferences.db").string());
    ASSERT_TRUE(opened.persistent) << opened.message;
    Engine::Preferences::SetCurrent(opened.store);
    Engine::EncryptedPreferences::UseKeyFolder(folder.string());
    Engine::EncryptedPreferences::SetString("player_state", "{}");
    // The WAL and its index exist while the store is open.
    ASSERT_TRUE(fs::exists(folder / "preferences.db-wal"));
    ASSERT_TRUE(fs::exists(folder / "preferences.db-shm"));

    auto analytics = Engine::SqliteAnalyticsService::Open((folder / "analytics.db").string());
    analytics->LogEvent("Opened");
    Engine::CrashReporter reporter(folder / "reports", *opened.store);
    reporter.ReportHandledError(std::make_exception_ptr(std::runtime_error("handled")), nullptr, {});
    ASSERT_FALSE(reporter.LastReportPath().empty());

    EXPECT_EQ(NotPrivate(folder), "");
    EXPECT_EQ(ModeOf(folder / "reports"), 0700u);
}

TEST_F(DataFolderTest, FilesOfOlderVersionsAreTightenedOnStart) {
    const auto folder = root / "data";
    fs::create_directories(folder / "reports");
    for (const auto* name : {"preferences.db", "analytics.db", "hollowpine-tables.log", "reports/report-1.json"})
        std::ofstream(folder / name) << "x";
    ::chmod(folder.c_str(), 0777);
    ::chmod((folder / "reports").c_str(), 0777);
    for (const auto* name : {"preferences.db", "analytics.db", "hollowpine-tables.log", "reports/report-1.json"})
        ::chmod((folder / name).c_str(), 0666);
    // A link is not followed: what it points at is none of the game's business.
    const auto outside = root / "outside.txt";
    std::ofstream(outside) << "not ours";
    ::chmod(outside.c_str(), 0644);
    fs::create_symlink(outside, folder / "link");

    std::vector<std::string> warnings;
    const auto listener = Engine::Log::AddListener([&warnings](const Engine::LogLine& line) {
        if (line.level == Engine::LogLevel::Warning) warnings.push_back(line.message);
    });
    Game::SecureDataFolder(Game::ResolveDataFolder(folder.string()));
    Engine::Log::RemoveListener(listener);

    EXPECT_EQ(NotPrivate(folder), "");
    EXPECT_EQ(ModeOf(outside), 0644u);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(folder.string()), std::string::npos) << warnings[0];
}

} // namespace
} // namespace Hollowpine::Tests
