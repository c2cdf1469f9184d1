// The analytics facade: every event gets one fresh "CustomEventId", one device-log
// line in the fixed format, and goes to both the analytics service and the crash
// reporter's event channel in the order of its properties.
#include "Engine/Core/Log.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Engine/Services/Uuid.h"
#include "Multiplication/Analytics/AppAnalytics.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Hollowpine::Tests {
namespace {

using Multiplication::Analytics::AppAnalytics;

// Whether the text has the shape: '#' stands for a digit, '?' for a lowercase hex digit or
// '-', anything else for itself.
bool MatchesShape(const std::string& text, const std::string& shape) {
    // Equal lengths are required first, which also keeps shape[i] in range in the loop.
    if (text.size() != shape.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digit = c >= '0' && c <= '9';
        switch (shape[i]) {
            case '#':
                if (!digit) return false;
                break;
            // A hyphen is accepted at any '?' position, so this is looser than a real UUID check.
            // Uppercase hex digits are refused.
            case '?':
                if (!digit && !(c >= 'a' && c <= 'f') && c != '-') return false;
                break;
            default:
                if (c != shape[i]) return false;
        }
    }
    return true;
}

// Keeps events in the same Event type as RecordingAnalyticsService, so the tests can compare both
// receivers entry by entry. The error calls do nothing.
class ChannelRecorder final : public Engine::ICrashReporter {
public:
    void TrackEvent(const std::string& name, const Engine::EventProperties& properties) override {
        events.push_back({name, properties});
    }
    void ReportHandledError(const std::exception_ptr&, const Engine::EventProperties*,
                            const std::vector<Engine::ErrorAttachment>&) override {}
    void ReportUnhandledError(const std::exception_ptr&) override {}
    void SetAttachmentHandler(AttachmentHandler) override {}
    Engine::Task<std::optional<std::string>> GetInstallationIdAsync() override { co_return std::nullopt; }
    std::vector<Engine::RecordingAnalyticsService::Event> events;
};

// Installs recorders in the process-wide analytics, crash reporting and log hooks, and takes them
// out again after each test so that nothing leaks into the next one.
class AppAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Analytics::SetService(service);
        Engine::CrashReporting::SetCurrent(channel);
        Engine::Log::SetConsoleEnabled(false);
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        listener = Engine::Log::AddListener([this](const Engine::LogLine& line) { lines.push_back(line.message); });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(listener);
        Engine::Log::SetConsoleEnabled(true);
        Engine::CrashReporting::SetCurrent(nullptr);
        Engine::Analytics::SetService(nullptr);
        // The custom mode source is static and one test replaces it. An empty function puts back
        // the state in which no custom mode is reported.
        AppAnalytics::Levels::SetCustomModeSource({});
    }

    // The fixture keeps its own reference to both recorders, so the tests can read what arrived
    // after handing them to the engine.
    std::shared_ptr<Engine::RecordingAnalyticsService> service = std::make_shared<Engine::RecordingAnalyticsService>();
    std::shared_ptr<ChannelRecorder> channel = std::make_shared<ChannelRecorder>();
    std::vector<std::string> lines;
    Engine::Log::ListenerId listener = 0;
};

// The call is stored as a function because the test sends each event twice, and the name is what
// both receivers must see.
struct EventCase {
    const char* name;
    std::function<void()> send;
    const char* eventName;
};

// AppAnalyticsTest has no parameter of its own, so WithParamInterface adds one while the recorders
// are still set up by the base fixture.
class EveryEventTest : public AppAnalyticsTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EveryEventTest, CarriesExactlyOneFreshIdAndReachesBothServicesAndTheLog) {
    // Sent twice so that the ids of two otherwise equal events can be compared.
    GetParam().send();
    GetParam().send();
    ASSERT_EQ(service->events.size(), 2u);
    ASSERT_EQ(channel->events.size(), 2u);
    std::set<std::string> ids;
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& event = service->events[i];
        EXPECT_EQ(event.name, GetParam().eventName);
        // Counts the key over all entries instead of looking it up once, since a lookup would hide
        // a duplicate.
        int idCount = 0;
        for (const auto& [key, value] : event.parameters) {
            if (key != AppAnalytics::CustomEventIdKey) continue;
            ++idCount;
            EXPECT_TRUE(Engine::Uuid::IsValid(value)) << value;
            ids.insert(value);
        }
        EXPECT_EQ(idCount, 1);
        EXPECT_EQ(channel->events[i].name, event.name);
        EXPECT_EQ(channel->events[i].parameters, event.parameters) << "the same properties in the same order";
    }
    // The set drops equal values, so a size of 2 proves that the ids differ.
    EXPECT_EQ(ids.size(), 2u) << "two events never share an id";
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("  [" + std::string(GetParam().eventName) + "]: "), std::string::npos) << lines[0];
}

// The rows cover the different ways into the facade: no map at all, an event without properties of
// its own, an "Action" event, a level event, and a remote configuration with a missing value.
// NullMap shows that an id is added even when the caller passes no map to receive it.
INSTANTIATE_TEST_SUITE_P(
    Events, EveryEventTest,
    ::testing::Values(EventCase{"NullMap", [] { AppAnalytics::TrackEvent("Custom", nullptr); }, "Custom"},
                      EventCase{"NoProperties", [] { AppAnalytics::Workflow::AppClosed(); }, "AppClosed"},
                      EventCase{"ActionEvent", [] { AppAnalytics::Workflow::ApplicationPaused(true); }, "Action"},
                      EventCase{"LevelStarted", [] { AppAnalytics::Levels::LevelStarted("2.3", true, true, false); },
                                "LevelStarted"},
                      EventCase{"RemoteConfigApplied",
                                [] {
                                    AppAnalytics::RemoteConfig::RemoteConfigApplied({{"a", std::nullopt}});
                                },
                                "RemoteConfigApplied"}),
    [](const auto& info) { return std::string(info.param.name); });

// TrackEvent writes into the caller's map: {x} becomes {x, CustomEventId}, with the id last. The
// same map therefore can't be sent again, and each event needs a new one.
TEST_F(AppAnalyticsTest, TheGivenMapReceivesTheIdAndASecondIdIsRefused) {
    Engine::EventProperties properties{{"x", "1"}};
    AppAnalytics::TrackEvent("E", &properties);
    ASSERT_EQ(properties.Size(), 2u);
    EXPECT_EQ(properties.Entries()[1].first, AppAnalytics::CustomEventIdKey);
    EXPECT_THROW(AppAnalytics::TrackEvent("E", &properties), Engine::ArgumentException);
}

TEST_F(AppAnalyticsTest, TheLogLineShowsUtcTimeTwoBlanksNameAndPropertiesInOrder) {
    using namespace std::chrono;
    // The single-digit month, day, minute and second, and the 45 milliseconds, are there to show
    // zero padding: 45 must come out as "045".
    const auto time = sys_days{year{2024} / 3 / 5} + hours{14} + minutes{7} + seconds{9} + milliseconds{45};
    const Engine::EventProperties properties{{"language", "French"}, {"CustomEventId", "0f8c"}};
    EXPECT_EQ(AppAnalytics::LogLine(time, "LanguageChanged", properties),
              "[2024-03-05 14:07:09.045]  [LanguageChanged]: language: French, CustomEventId: 0f8c");
    // Without properties the line still ends with the colon and a blank.
    EXPECT_EQ(AppAnalytics::LogLine(time, "AppClosed", {}), "[2024-03-05 14:07:09.045]  [AppClosed]: ");

    AppAnalytics::Settings::LanguageChanged("French");
    ASSERT_EQ(lines.size(), 1u);
    // A real event carries the current time and a random id, so only the shape can be checked. The
    // 36 question marks cover the length of a UUID with its hyphens.
    EXPECT_TRUE(MatchesShape(lines[0], "[####-##-## ##:##:##.###]  [LanguageChanged]: language: French, CustomEventId: " +
                                           std::string(36, '?')))
        << lines[0];
}

TEST_F(AppAnalyticsTest, ValuesAreWrittenInTheInvariantForm) {
    EXPECT_EQ(AppAnalytics::ToText(true), "True");
    EXPECT_EQ(AppAnalytics::ToText(false), "False");
    EXPECT_EQ(AppAnalytics::ToText(1.5f), "1.5");
    EXPECT_EQ(AppAnalytics::ToText(-7), "-7");
    // A value without content must arrive as an empty text under its key, not be left out.
    AppAnalytics::RemoteConfig::RemoteConfigApplied({{"assignmentId", std::nullopt}, {"PyxButton_Enabled", "True"}});
    const auto& parameters = service->events.at(0).parameters;
    EXPECT_EQ(*parameters.Find("assignmentId"), "") << "a missing value is sent empty";
    EXPECT_EQ(*parameters.Find("PyxButton_Enabled"), "True");
}

TEST_F(AppAnalyticsTest, LevelEventsDescribeTheCustomModeOnlyInThatMode) {
    // Sent before a source is set, so this event has to report no custom mode and leave its custom
    // fields empty.
    AppAnalytics::Levels::LevelStarted("1.2", false, true, true);
    AppAnalytics::Levels::SetCustomModeSource([] {
        // In order: custom mode is on, the first operands, the second operands, and swipe operands
        // off.
        return AppAnalytics::Levels::CustomModeState{true, {2, 3, 12}, {7}, false};
    });
    AppAnalytics::Levels::LevelCompleted("1.2", true, false, true, 12.5f, true);
    const auto started = service->Named("LevelStarted").at(0).parameters;
    EXPECT_EQ(*started.Find("isCustomMode"), "False");
    EXPECT_EQ(*started.Find("customModeOperands1"), "");
    EXPECT_EQ(*started.Find("customModeSwipeOperands"), "");
    const auto completed = service->Named("LevelCompleted").at(0).parameters;
    EXPECT_EQ(*completed.Find("isCustomMode"), "True");
    EXPECT_EQ(*completed.Find("customModeOperands1"), "2,3,12");
    EXPECT_EQ(*completed.Find("customModeOperands2"), "7");
    // "False" here and "" above mean different things: the first is custom mode without swipe
    // operands, the second is no custom mode at all.
    EXPECT_EQ(*completed.Find("customModeSwipeOperands"), "False");
    EXPECT_EQ(*completed.Find("duration"), "12.5");
}

TEST_F(AppAnalyticsTest, AConversionLevelPlayedFirstTimeSendsABareEventToAnalyticsOnly) {
    // The default conversion levels are 1.2, 1.3, 2.1 and 2.6.
    AppAnalytics::Levels::LevelStarted("2.1", false, true, true);
    // Of the three starts, this one is a replay and the next is a level outside the list, so only
    // the first adds a conversion event. That makes 3 + 1 = 4 events for analytics and 3 for the
    // event channel.
    AppAnalytics::Levels::LevelStarted("2.1", true, true, true);
    AppAnalytics::Levels::LevelStarted("2.2", false, true, true);
    const auto conversions = service->Named("level21");
    ASSERT_EQ(conversions.size(), 1u);
    // Bare means without even the CustomEventId that the other events carry.
    EXPECT_TRUE(conversions[0].parameters.Empty());
    EXPECT_EQ(service->events.size(), 4u);
    EXPECT_EQ(channel->events.size(), 3u) << "the conversion event skips the event channel";
    EXPECT_EQ(lines.size(), 3u) << "and the device log";
}

TEST_F(AppAnalyticsTest, ActionCompletedListsTheTasksWithTheirSign) {
    using Multiplication::App::Problems::InputType;
    using Multiplication::App::Problems::MultiplicationProblem;
    // The first list holds the solved problems and the second, empty here, the failed ones. Each
    // problem is written as its operands around the multiplication sign, joined by commas without
    // blanks.
    AppAnalytics::Levels::ActionCompleted(
        "3.1", "3.1.2", InputType::Input, 30.0f, AppAnalytics::Levels::ActionCompletionStatus::Interrupted,
        {MultiplicationProblem(3, 4, InputType::Input), MultiplicationProblem(7, 8, InputType::Input)}, {}, 1);
    const auto& parameters = service->events.at(0).parameters;
    EXPECT_EQ(*parameters.Find("actionId"), "3.1.2");
    EXPECT_EQ(*parameters.Find("successTasks"), "3\u00D74,7\u00D78");
    EXPECT_EQ(*parameters.Find("failedTasks"), "");
    EXPECT_EQ(*parameters.Find("actionType"), "Input");
    EXPECT_EQ(*parameters.Find("completionStatus"), "Interrupted");
}

} // namespace
} // namespace Hollowpine::Tests
