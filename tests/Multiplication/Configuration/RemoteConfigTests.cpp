// The remote tuning values end to end: a RemoteConfig component fetching from a
// local server, the properties it reloads, the "RemoteConfigApplied" report, and the
// cached values of the next run.
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/HttpClient.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Engine/Services/RemoteConfigService.h"
#include "Multiplication/App/Configuration/RemoteConfig.h"
#include "Multiplication/App/Configuration/RemoteConfigEnvironments.h"
#include "Multiplication/Configuration/AppConfig.h"
#include "Multiplication/Configuration/RatingConfig.h"
#include "tests/Multiplication/Configuration/ConfigServer.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <random>

namespace Hollowpine::Tests {
namespace {

namespace fs = std::filesystem;
using Multiplication::App::Configuration::RemoteConfig;
using Multiplication::App::Configuration::RemoteConfigEnvironments;
using Multiplication::Configuration::AppConfig;
using Multiplication::Configuration::RemoteConfigBooleanProperty;

// The value of key, or "<missing>".
std::string ValueOf(const Engine::EventProperties& properties, const std::string& key) {
    // The marker keeps an absent key apart from one with an empty value, which an answer without
    // an assignment id produces.
    const auto* value = properties.Find(key);
    return value ? *value : "<missing>";
}

// Each test gets its own data folder, a recorded analytics service and a count of warnings.
// InstallService stands for the start of a run and RunStartUp for its start-up scene; calling both
// again on the same folder plays the next run. The config properties outlive a test, so they are
// brought back to their defaults before and after it.
class RemoteConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test runs at the same time from sharing a cache
        // file.
        folder =
            fs::temp_directory_path() / ("hollowpine-remote-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder);
        Engine::Log::SetConsoleEnabled(false);
        Engine::Analytics::SetService(analytics);
        warningListener = Engine::Log::AddListener([this](const Engine::LogLine& line) {
            // Other levels are ignored, so ordinary log lines do not disturb the expected counts.
            if (line.level == Engine::LogLevel::Warning) ++warnings;
        });
        // Every property back at its default, whatever an earlier test fetched.
        InstallService("");
        // The update collects the changed values here. Nobody reads them, so the reset leaves no
        // trace in the analytics.
        Engine::EventProperties dropped;
        AppConfig::UpdateValuesFromConfig(dropped);
    }

    void TearDown() override {
        // The listener refers to this fixture's counter, so it has to go before the fixture does.
        Engine::Log::RemoveListener(warningListener);
        // Removed before the update below, so that the properties are not filled from this test's
        // values again.
        Engine::RemoteConfigService::SetCurrent(nullptr);
        Engine::EventProperties dropped;
        AppConfig::UpdateValuesFromConfig(dropped);
        Engine::Analytics::SetService(nullptr);
        Engine::Log::SetConsoleEnabled(true);
        // With an error code, a folder that cannot be deleted does not throw out of the teardown.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // A run's service: the cache in the data folder, fetching from url (none when empty).
    void InstallService(const std::string& url) {
        // The folder stays the same within a test, so a second service finds the cache that the
        // first one wrote.
        auto service =
            std::make_shared<Engine::RemoteConfigService>(folder / Engine::RemoteConfigService::CacheFileName, http);
        service->SetUrl(url);
        Engine::RemoteConfigService::SetCurrent(service);
    }

    // Starts the component as the start-up scene does and lets the fetch finish.
    void RunStartUp() {
        bool completed = false;
        // Subscribed before the component exists, so the completion cannot be missed. It is
        // signalled also when there is no address and when the answer is unusable; the tests for
        // both cases rely on that.
        auto subscription = Engine::RemoteConfigService::Current().FetchCompleted().Subscribe(
            [&completed](const Engine::ConfigResponse&) { completed = true; });
        Engine::CreateObject("RemoteConfig").AddComponent<RemoteConfig>();
        ASSERT_TRUE(app.RunUntil([&completed] { return completed; }, 20.0));
        // Two more frames give what follows the completion time to run before the test looks at
        // the results.
        app.RunFrames(2);
        // The handler refers to the local flag, so it must not stay subscribed after this
        // function.
        subscription.Dispose();
    }

    fs::path folder;
    int warnings = 0;
    Engine::Log::ListenerId warningListener = 0;
    std::shared_ptr<Engine::RecordingAnalyticsService> analytics =
        std::make_shared<Engine::RecordingAnalyticsService>();
    std::shared_ptr<Engine::HttpClient> http = std::make_shared<Engine::HttpClient>();
    // The fetch crosses a socket and takes real time, so the frames follow the real clock.
    // Declared last, the application is destroyed before the client and the analytics service.
    Engine::Application app{std::make_unique<Engine::RealClock>()};
};

TEST_F(RemoteConfigTest, WithoutAnAddressTheDefaultsServeAndNothingIsReported) {
    // The service was installed by SetUp with an empty address, so this start-up has nothing to
    // fetch.
    RunStartUp();
    EXPECT_TRUE(AppConfig::Cinematic::CanSkipIntro().Value());
    EXPECT_FALSE(AppConfig::PyxButton::Enabled().Value());
    EXPECT_EQ(AppConfig::Analytics::ConversionLevelsToTrack().Value(),
              (std::vector<std::string>{"1.2", "1.3", "2.1", "2.6"}));
    EXPECT_EQ(AppConfig::BetaClub::MinLevelToEnableBeta().Value(), 1200);
    EXPECT_EQ(Multiplication::Configuration::RatingConfig::RateUsRateLimit().Value(), 48);
    EXPECT_TRUE(analytics->Named("RemoteConfigApplied").empty());
    // A missing address is a normal state and not worth a warning.
    EXPECT_EQ(warnings, 0);
}

TEST_F(RemoteConfigTest, AFetchedChangeIsReportedAppliedAtOnceAndCachedForTheNextRun) {
    {
        // The server lives in this block, so it is gone when the next run starts below.
        ConfigServer server;
        server.Serve("/config", R"({"assignmentId":"as-7","configs":{"Cinematic.CanSkipIntro":false}})");
        InstallService(server.Url("/config"));
        std::vector<bool> seen;
        // A new subscriber hears the current value at once, which is the first true in the list;
        // the false comes from the fetch.
        auto subscription =
            AppConfig::Cinematic::CanSkipIntro().Subscribe([&seen](bool value) { seen.push_back(value); });
        RunStartUp();
        subscription.Dispose();
        EXPECT_EQ(seen, (std::vector<bool>{true, false})) << "subscribers hear the change at once";
    }
    const auto applied = analytics->Named("RemoteConfigApplied");
    ASSERT_EQ(applied.size(), 1u);
    const auto& properties = applied[0].parameters;
    const RemoteConfigEnvironments environments;
    EXPECT_EQ(ValueOf(properties, "assignmentId"), "as-7");
    EXPECT_EQ(ValueOf(properties, "environmentId"), environments.EnvironmentId());
    EXPECT_EQ(ValueOf(properties, "environmentName"), environments.GetEnvironmentName(environments.EnvironmentId()));
    // The dot of the config key becomes an underscore in the report, and the boolean is written as
    // "False".
    EXPECT_EQ(ValueOf(properties, "Cinematic_CanSkipIntro"), "False");
    // The three environment entries, the one change and the event id; nothing unchanged.
    EXPECT_EQ(properties.Size(), 5u);
    EXPECT_EQ(warnings, 0);

    // The next run starts without the server: from defaults, the cache brings the value back.
    Engine::EventProperties dropped;
    // A service with neither a cache file nor a client returns the properties to their defaults.
    // The assertion below confirms it, so the later false can only come from the cache.
    Engine::RemoteConfigService::SetCurrent(std::make_shared<Engine::RemoteConfigService>(fs::path{}, nullptr));
    AppConfig::UpdateValuesFromConfig(dropped);
    ASSERT_TRUE(AppConfig::Cinematic::CanSkipIntro().Value());
    InstallService("");
    // The cache is already loaded when the service is installed, before a start-up has run.
    EXPECT_EQ(Engine::RemoteConfigService::Current().Origin(), Engine::ConfigOrigin::Cached);
    RunStartUp();
    EXPECT_FALSE(AppConfig::Cinematic::CanSkipIntro().Value());
    // The count is still the one from the first run, since the recorder is shared by both.
    EXPECT_EQ(analytics->Named("RemoteConfigApplied").size(), 1u) << "a cached configuration is not reported";
}

TEST_F(RemoteConfigTest, AFetchThatChangesNothingStillReportsTheEnvironment) {
    ConfigServer server;
    // Both values equal the defaults checked in the first test, so no property changes.
    server.Serve("/config", R"({"configs":{"Cinematic.CanSkipIntro":true,"PyxButton.Enabled":false}})");
    InstallService(server.Url("/config"));
    RunStartUp();
    const auto applied = analytics->Named("RemoteConfigApplied");
    ASSERT_EQ(applied.size(), 1u);
    const auto& properties = applied[0].parameters;
    std::vector<std::string> keys;
    for (const auto& [key, value] : properties)
        keys.push_back(key);
    // The comparison includes the order: the environment entries come first and the event id last.
    EXPECT_EQ(keys, (std::vector<std::string>{"assignmentId", "environmentId", "environmentName", "CustomEventId"}));
    // The answer has no assignment id; the key is still reported, with an empty value.
    EXPECT_EQ(ValueOf(properties, "assignmentId"), "");
}

TEST_F(RemoteConfigTest, AnUnusableAnswerKeepsEveryValueAndWarnsOnce) {
    ConfigServer server;
    // An answer that arrives but is not JSON: the fetch completes, yet nothing is applied.
    server.Serve("/config", "<html>maintenance</html>");
    InstallService(server.Url("/config"));
    RunStartUp();
    EXPECT_TRUE(AppConfig::Cinematic::CanSkipIntro().Value());
    EXPECT_EQ(AppConfig::BetaClub::ApiServiceUrl().Value(), AppConfig::BetaClub::DefaultApiServiceUrl());
    EXPECT_TRUE(analytics->Named("RemoteConfigApplied").empty());
    // One warning for the whole answer, not one for each property left at its default.
    EXPECT_EQ(warnings, 1);
}

TEST_F(RemoteConfigTest, TypedValuesReachTheirPropertiesAndTheConversionListFollowsItsText) {
    ConfigServer server;
    // The rate limit is sent as the text "12" although the property is a number, to show what a
    // wrong type does.
    server.Serve("/config", R"({"configs":{"BetaTesters.MinLevelToEnableBeta":305,"PyxButton.Enabled":true,
                               "Analytics.ConversionLevelsToTrack":"1.2,1.3","RateUs.RateLimitInHours":"12"}})");
    InstallService(server.Url("/config"));
    RunStartUp();
    EXPECT_EQ(AppConfig::BetaClub::MinLevelToEnableBeta().Value(), 305);
    EXPECT_TRUE(AppConfig::PyxButton::Enabled().Value());
    // Commas without blanks do not split.
    EXPECT_EQ(AppConfig::Analytics::ConversionLevelsToTrack().Value(), (std::vector<std::string>{"1.2,1.3"}));
    // A value of another type reads as the default.
    EXPECT_EQ(Multiplication::Configuration::RatingConfig::RateUsRateLimit().Value(), 48);
    const auto applied = analytics->Named("RemoteConfigApplied");
    ASSERT_EQ(applied.size(), 1u);
    const auto& properties = applied[0].parameters;
    EXPECT_EQ(ValueOf(properties, "BetaTesters_MinLevelToEnableBeta"), "305");
    EXPECT_EQ(ValueOf(properties, "PyxButton_Enabled"), "True");
    // The property stayed at 48, so the ignored value is not reported as a change either.
    EXPECT_EQ(ValueOf(properties, "RateUs_RateLimitInHours"), "<missing>");
}

TEST(ConversionLevels, SplitOnlyAtCommaAndBlankKeepingEmptyPieces) {
    EXPECT_EQ(AppConfig::Analytics::SplitLevels("1.2, 1.3, 2.1, 2.6"),
              (std::vector<std::string>{"1.2", "1.3", "2.1", "2.6"}));
    EXPECT_EQ(AppConfig::Analytics::SplitLevels("1.2,1.3"), (std::vector<std::string>{"1.2,1.3"}));
    // The text begins and ends with the separator, so an empty piece stands on both sides of
    // "1.2".
    EXPECT_EQ(AppConfig::Analytics::SplitLevels(", 1.2, "), (std::vector<std::string>{"", "1.2", ""}));
    // An empty text gives one empty piece, not an empty list.
    EXPECT_EQ(AppConfig::Analytics::SplitLevels(""), (std::vector<std::string>{""}));
}

TEST(RemoteConfigProperty, ANullKeyIsRefusedByName) {
    try {
        RemoteConfigBooleanProperty property(nullptr, true);
        // Reached only if the constructor accepts null, which must fail the test.
        FAIL() << "a property without a key was created";
    } catch (const Engine::ArgumentNullException& error) {
        // The exception names the constructor's parameter, so a renamed parameter has to be
        // changed here as well.
        EXPECT_EQ(error.ParamName(), "configKeyName");
    }
}

} // namespace
} // namespace Hollowpine::Tests
