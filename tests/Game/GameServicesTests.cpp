// The services of a run as the game starts them: events land in the analytics
// database, handled errors become report files with the recent log lines, and the
// remote configuration is fetched once the first scene is there.
#include "Engine/Core/Application.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Services/CrashReporter.h"
#include "Engine/Services/InstallationId.h"
#include "Engine/Services/SqliteAnalyticsService.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Game/Application/Services.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/Configuration/AppConfig.h"
#include "Multiplication/Diagnostics/Exceptions.h"
#include "tests/Multiplication/Configuration/ConfigServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sqlite3.h>

namespace Hollowpine::Tests {
namespace {

namespace fs = std::filesystem;
using Game::GameServices;

// The names of the rows of the events table, in order.
std::vector<std::string> StoredEventNames(const fs::path& database) {
    std::vector<std::string> names;
    sqlite3* db = nullptr;
    // Opening read-only never creates the file, so a missing database yields an empty list instead
    // of a fresh, empty one.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well; closing null does nothing.
        sqlite3_close(db);
        return names;
    }
    sqlite3_stmt* query = nullptr;
    // If the statement can't be prepared, query stays null: the loop is skipped, finalizing null
    // is harmless, and the caller gets no names.
    sqlite3_prepare_v2(db, "SELECT name FROM events ORDER BY id", -1, &query, nullptr);
    while (query && sqlite3_step(query) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    // The statement goes before the connection, because sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return names;
}

// Gives each test its own folder and in-memory preferences. The log, preferences and configuration
// values are shared by the whole process, so TearDown has to put them back for the next test.
class GameServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder =
            fs::temp_directory_path() / ("hollowpine-services-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder);
        Engine::Log::SetConsoleEnabled(false);
        Engine::Preferences::SetCurrent(store);
        Engine::SceneManager::Register("ServicesTestScene", [](Engine::Scene& scene) { scene.CreateObject("Root"); });
    }
    void TearDown() override {
        Engine::Preferences::SetCurrent(nullptr);
        Engine::EventProperties dropped;
        // The first test leaves CanSkipIntro false and the second expects true; updating from an
        // empty set of properties drops the fetched value.
        Multiplication::Configuration::AppConfig::UpdateValuesFromConfig(dropped);
        Engine::Log::SetConsoleEnabled(true);
        std::error_code ignored;
        // The overload with an error code keeps a failed removal from throwing out of TearDown.
        fs::remove_all(folder, ignored);
    }

    fs::path folder;
    std::shared_ptr<Engine::MemoryPreferenceStore> store = std::make_shared<Engine::MemoryPreferenceStore>();
};

TEST_F(GameServicesTest, ARunStoresEventsReportsErrorsAndFetchesTheConfiguration) {
    ConfigServer server;
    // The served value is the opposite of the one the other test sees without a fetch, so the
    // change to false shows that the answer arrived and was applied.
    server.Serve("/config", R"({"configs":{"Cinematic.CanSkipIntro":false}})");
    Engine::Application app{std::make_unique<Engine::RealClock>()};
    {
        // The services live only as long as this block. Its end stops them, which writes the
        // closing event checked below.
        const auto services = GameServices::Start(folder.string(), server.Url("/config"));
        (void)Engine::SceneManager::LoadSceneAsync("ServicesTestScene");
        ASSERT_TRUE(app.RunUntil(
            [] { return !Multiplication::Configuration::AppConfig::Cinematic::CanSkipIntro().Value(); }, 20.0));

        // Logged before the report is made, so that the line is among the recent ones attached to
        // it.
        Engine::Log::Warning("[Test]: just before the error");
        Multiplication::Diagnostics::Exceptions::Report(
            std::make_exception_ptr(Engine::InvalidOperationException("no stage")),
            Engine::EventProperties{{"k", "v"}});
        Multiplication::Analytics::AppAnalytics::Workflow::ContactUs();
    }

    const auto names = StoredEventNames(folder / Engine::SqliteAnalyticsService::FileName);
    // Searched for anywhere in the list, since only the last two places are fixed.
    EXPECT_NE(std::find(names.begin(), names.end(), "RemoteConfigApplied"), names.end());
    // Stopping the services closes the run: its last event.
    ASSERT_GE(names.size(), 2u);
    // With five rows this is index 3 and AppClosed index 4. The size check above keeps the
    // unsigned subtraction from wrapping around.
    EXPECT_EQ(names[names.size() - 2], "ContactUs");
    EXPECT_EQ(names.back(), "AppClosed");

    std::vector<fs::path> reports;
    for (const auto& entry : fs::directory_iterator(folder / Engine::CrashReporter::FolderName))
        if (entry.path().extension() == ".json") reports.push_back(entry.path());
    // Exactly one report for the one error; stopping here also guards the access to reports[0].
    ASSERT_EQ(reports.size(), 1u);
    const auto report = nlohmann::json::parse(std::ifstream(reports[0]));
    EXPECT_EQ(report.at("installationId"), store->GetString(Engine::InstallationId::PreferenceKey));
    EXPECT_EQ(report.at("properties").at("k"), "v");
    ASSERT_EQ(report.at("attachments").size(), 1u);
    // The attachment may hold other log lines too, so the text is searched rather than compared
    // whole.
    EXPECT_NE(
        report.at("attachments")[0].at("text").get<std::string>().find("[Warning]: [Test]: just before the error"),
        std::string::npos);
    // The configuration cache waits for the next run.
    EXPECT_TRUE(fs::exists(folder / Engine::RemoteConfigService::CacheFileName));
}

TEST_F(GameServicesTest, WithoutAnAddressNothingIsFetchedAndStoppingUninstallsEverything) {
    Engine::Application app{std::make_unique<Engine::RealClock>()};
    {
        const auto services = GameServices::Start(folder.string(), "");
        (void)Engine::SceneManager::LoadSceneAsync("ServicesTestScene");
        app.RunFrames(5);
        EXPECT_TRUE(Multiplication::Configuration::AppConfig::Cinematic::CanSkipIntro().Value());
        EXPECT_TRUE(Engine::CrashReporting::IsInstalled());
    }
    // Paired with the check inside the block: the reporter is there while the services live and
    // gone once they are destroyed.
    EXPECT_FALSE(Engine::CrashReporting::IsInstalled());
    EXPECT_FALSE(fs::exists(folder / Engine::RemoteConfigService::CacheFileName));
}

} // namespace
} // namespace Hollowpine::Tests
