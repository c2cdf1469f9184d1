#pragma once
// Everything the game reports about its use goes through here: one operation per
// event, each building its string properties and handing them to TrackEvent, which
// stamps a unique "CustomEventId", writes the device log line and sends the event
// to the crash reporter's event channel and to the analytics service.
// Main thread only.
#include "Engine/Services/EventProperties.h"
#include "Multiplication/App/Problems/GameMode.h"
#include "Multiplication/App/Problems/InputType.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Multiplication::Analytics {

class AppAnalytics {
public:
    static constexpr const char* CustomEventIdKey = "CustomEventId";

    // Sends an event; properties may be null. The given map receives "CustomEventId".
    static void TrackEvent(const std::string& eventName, Engine::EventProperties* properties);
    static void TrackEvent(const std::string& eventName, Engine::EventProperties properties);
    static void TrackEvent(const std::string& eventName) { TrackEvent(eventName, nullptr); }
    // "Action" with "group", "action" and "source".
    static void TrackActionEvent(const std::string& group, const std::string& action, const std::string& source);
    // "3×4": first operand, sign, second operand.
    [[nodiscard]] static std::string Format(const App::Problems::MultiplicationProblem& problem);

    // The device log line: "[yyyy-MM-dd HH:mm:ss.fff]  [name]: key: value, key: value" (UTC).
    [[nodiscard]] static std::string LogLine(std::chrono::system_clock::time_point time, const std::string& eventName,
                                             const Engine::EventProperties& properties);

    // Invariant texts of property values.
    [[nodiscard]] static std::string ToText(bool value) { return value ? "True" : "False"; }
    [[nodiscard]] static std::string ToText(int value) { return std::to_string(value); }
    [[nodiscard]] static std::string ToText(std::int64_t value) { return std::to_string(value); }
    // Shortest text that reads back as the same float, point as separator ("1.5", "1E+15").
    [[nodiscard]] static std::string ToText(float value);

    class Workflow {
    public:
        enum class ParentGateStatus : int { Opened = 0, Passed = 1, Closed = 2 };
        [[nodiscard]] static std::string_view ToString(ParentGateStatus status);

        static void AppOpened();
        static void AppClosed();
        static void ApplicationPaused(bool paused);
        static void ApplicationFocused(bool focused);
        static void ApplicationInstalled(bool isTestLab);
        static void OnScreenOpened(const std::string& eventName);
        static void OnScreenClosed(const std::string& eventName, float duration);
        static void PerfomanceMetrics(const std::string& name, std::int64_t timems);
        static void LogInformation(const std::string& message, const std::string& source);
        static void GameModeChanged(GameMode from, GameMode to, bool initial);
        // numbersFormat: "Normal" or "EastArabic".
        static void NumbersFormatSelected(std::string_view numbersFormat);
        static void ParentGate(const std::string& context, ParentGateStatus status);
        static void ContactUs();
        static void RateUsLinkClicked();
        // dialogType and result by their names; a missing context is sent empty.
        static void RateUsRequested(std::string_view dialogType, std::string_view result,
                                    const std::optional<std::string>& context);
        static void ReviewUsClicked(bool selectedOk, bool parentsGatePassed);
        static void AdsDialogOpened(int numberOfVisits, bool wasOpenedBefore);

        // The device language's English name ("French"); "Unknown" when it cannot be told.
        static void SetSystemLanguageSource(std::function<std::string()> source);
        [[nodiscard]] static std::string SystemLanguage();
    };

    class Levels {
    public:
        enum class ActionCompletionStatus : int { Failed = 0, Interrupted = 1, Completed = 2 };
        [[nodiscard]] static std::string_view ToString(ActionCompletionStatus status);

        // What the level events say about the custom mode.
        struct CustomModeState {
            bool isCustomMode = false;
            std::vector<int> operands1;
            std::vector<int> operands2;
            bool swipeOperands = false;
        };
        // Where the game mode and custom-mode choice are read from (not custom until set).
        static void SetCustomModeSource(std::function<CustomModeState()> source);

        static void LevelStarted(const std::string& levelId, bool isReplay, bool musicIsOn, bool soundFxIsOn);
        static void LevelCompleted(const std::string& levelId, bool isReplay, bool musicIsOn, bool soundFxIsOn,
                                   float duration, bool completed);
        // actionId is the dotted "section.level.action" text, as in "2.5.3".
        static void ActionCompleted(const std::string& levelId, const std::string& actionId,
                                    App::Problems::InputType actionType, float duration,
                                    ActionCompletionStatus completionStatus,
                                    const std::vector<App::Problems::MultiplicationProblem>& successTasks,
                                    const std::vector<App::Problems::MultiplicationProblem>& failedTasks,
                                    int numberOfMistakes);

    private:
        static void AddCustomModeProperties(Engine::EventProperties& properties);
    };

    class Inventory {
    public:
        static void ItemPurchased(const std::string& levelId, const std::string& itemId);
        static void LookChanged(const std::string& levelId, const std::string& hatId, const std::string& glassId,
                                const std::string& hammerId, const std::string& bodyId);
    };

    class RemoteConfig {
    public:
        // The changed remote keys with their new values; a missing value is sent empty.
        static void RemoteConfigApplied(
            const std::vector<std::pair<std::string, std::optional<std::string>>>& properties);
        static void RemoteConfigApplied(Engine::EventProperties properties);
    };

    class Settings {
    public:
        static void LanguageChanged(const std::string& language);
    };

    class BetaTesters {
    public:
        static void JoinDialogOpened();
        static void JoinButtonClicked();
        static void JoinRequestSubmitted(const std::string& email);
    };

    class Android {
    public:
        static void InstallReffererInfo(const std::string& installReferrer, std::int64_t referrerClickTimestampSeconds,
                                        std::int64_t installBeginTimestampSeconds, bool googlePlayInstant);
    };
};

} // namespace Hollowpine::Multiplication::Analytics
