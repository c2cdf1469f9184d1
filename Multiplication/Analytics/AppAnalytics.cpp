/*
 * Turns what happens in the game into named events whose properties are all text. Typed operations
 * convert their arguments with ToText, ToString or the join helpers, and every one of them ends in
 * the pointer form of TrackEvent, the single place where an event is stamped and sent. The system
 * language and the custom mode come from two replaceable sources held in function statics; they
 * have to be set before the first event that reads them, otherwise that event carries the fallback
 * values. LevelStarted is also passed on to ServiceAppAnalaytics.
 */
#include "Multiplication/Analytics/AppAnalytics.h"

#include "Engine/Core/Log.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Services/UtcClock.h"
#include "Engine/Services/Uuid.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Multiplication/Analytics/ServiceAppAnalaytics.h"

#include <charconv>
#include <cstdlib>
#include <map>

namespace Hollowpine::Multiplication::Analytics {
namespace {

using Engine::EventProperties;

// A function-local static is constructed on the first call, so a source can be registered during
// start-up whatever the order in which other files' statics are built. Returning a reference lets
// the setter replace the very object that SystemLanguage reads.
std::function<std::string()>& SystemLanguageSource() {
    static std::function<std::string()> source;
    return source;
}

// Built on first use like the language source. It stays empty until SetCustomModeSource fills it,
// and calling an empty std::function throws, so AddCustomModeProperties tests it first.
std::function<AppAnalytics::Levels::CustomModeState()>& CustomModeSource() {
    static std::function<AppAnalytics::Levels::CustomModeState()> source;
    return source;
}

// The English name of the language of $LC_ALL, $LC_MESSAGES or $LANG ("fr_FR.UTF-8" gives French).
std::string LanguageFromEnvironment() {
    // The transparent std::less<> lets find take a string_view; with the default comparator the
    // lookup below would not compile without building a std::string first.
    static const std::map<std::string, std::string, std::less<>> names = {
        {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"}, {"bg", "Bulgarian"}, {"ca", "Catalan"},
        {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},     {"el", "Greek"},     {"en", "English"},
        {"es", "Spanish"},    {"et", "Estonian"},  {"eu", "Basque"},     {"fi", "Finnish"},   {"fo", "Faroese"},
        {"fr", "French"},     {"he", "Hebrew"},    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"is", "Icelandic"},
        {"it", "Italian"},    {"ja", "Japanese"},  {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},
        {"nb", "Norwegian"},  {"nl", "Dutch"},     {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},
        {"ro", "Romanian"},   {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "SerboCroatian"},
        {"sv", "Swedish"},    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
        {"zh", "Chinese"},
    };
    // The order is the POSIX precedence: LC_ALL overrides LC_MESSAGES, which overrides LANG. A
    // variable that is unset or empty is passed over.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        std::string_view text(value);
        // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" gives "pt" and "sr@latin" gives
        // "sr". With no separator, find_first_of returns npos and the whole text is the code.
        const auto code = text.substr(0, text.find_first_of("_.@-"));
        if (const auto found = names.find(code); found != names.end()) return found->second;
        // The first non-empty variable decides alone. With LC_ALL set to "C.UTF-8" the code is
        // "C", which is not in the table, so the result is "Unknown" even if LANG names a listed
        // language.
        return "Unknown";
    }
    return "Unknown";
}

// An empty joined text marks the first item, which works because Format always yields at least its
// two numbers. An empty list gives an empty text.
std::string JoinFormatted(const std::vector<App::Problems::MultiplicationProblem>& problems) {
    std::string joined;
    for (const auto& problem : problems) {
        if (!joined.empty()) joined += ",";
        joined += AppAnalytics::Format(problem);
    }
    return joined;
}

// The values 2, 3 and 5 give "2,3,5", with no space after the comma; order and duplicates are
// kept, and an empty list gives an empty text.
std::string JoinNumbers(const std::vector<int>& values) {
    std::string joined;
    for (int value : values) {
        if (!joined.empty()) joined += ",";
        joined += std::to_string(value);
    }
    return joined;
}

} // namespace

// The other overloads lead here. With a null pointer a local empty map stands in, so the
// identifier always has somewhere to go; otherwise the caller's own map is changed and keeps the
// identifier after the call.
void AppAnalytics::TrackEvent(const std::string& eventName, EventProperties* properties) {
    EventProperties none;
    EventProperties& sent = properties ? *properties : none;
    // Has to come before the three sends below: the log line, the crash reporter and the analytics
    // service then all carry the same identifier, and one event can be matched across them.
    sent.Add(CustomEventIdKey, Engine::Uuid::NewV4());
    Engine::Log::Information(LogLine(Engine::UtcClock::Now(), eventName, sent));
    Engine::CrashReporting::Current().TrackEvent(eventName, sent);
    Engine::Analytics::Service().LogEvent(eventName, sent);
}

// Takes the map by value, so the identifier lands in this copy and the caller's map stays as it
// was. Passing the address selects the pointer overload; passing the map itself would call this
// one again without end.
void AppAnalytics::TrackEvent(const std::string& eventName, EventProperties properties) {
    TrackEvent(eventName, &properties);
}

void AppAnalytics::TrackActionEvent(const std::string& group, const std::string& action, const std::string& source) {
    TrackEvent("Action", EventProperties{{"group", group}, {"action", action}, {"source", source}});
}

std::string AppAnalytics::Format(const App::Problems::MultiplicationProblem& problem) {
    return std::to_string(problem.Multiplier1()) + problem.OperationSign() + std::to_string(problem.Multiplier2());
}

// Properties appear in the map's iteration order, separated by ", ". A property "itemId" of "hat"
// on the event "ItemPurchased" ends the line with "[ItemPurchased]: itemId: hat"; without
// properties the line stops after the colon and space.
std::string AppAnalytics::LogLine(std::chrono::system_clock::time_point time, const std::string& eventName,
                                  const EventProperties& properties) {
    std::string line = "[" + Engine::UtcClock::FormatMilliseconds(time) + "]  [" + eventName + "]: ";
    bool first = true;
    for (const auto& [key, value] : properties) {
        if (!first) line += ", ";
        first = false;
        line += key;
        line += ": ";
        line += value;
    }
    return line;
}

// std::to_chars ignores the locale, so the decimal separator stays a point on a device set to
// French, where printf-style formatting could write a comma. 0.1f gives "0.1", not the digits of
// its nearest double.
std::string AppAnalytics::ToText(float value) {
    // The shortest form of a float needs about fifteen characters at most, sign and exponent
    // included, so the conversion cannot run out of room and its error code is not examined.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end of the text must come from result.ptr.
    std::string text(buffer, result.ptr);
    // The invariant general format writes exponents as "E+15" / "E-05".
    if (const auto e = text.find('e'); e != std::string::npos) text[e] = 'E';
    // The spellings of to_chars for non-finite values are replaced by the invariant names. None of
    // them contains an "e", so the exponent step above leaves them intact for these comparisons.
    if (text == "inf") return "Infinity";
    if (text == "-inf") return "-Infinity";
    if (text == "nan" || text == "-nan") return "NaN";
    return text;
}

// Workflow

std::string_view AppAnalytics::Workflow::ToString(ParentGateStatus status) {
    switch (status) {
    case ParentGateStatus::Opened: return "Opened";
    case ParentGateStatus::Passed: return "Passed";
    case ParentGateStatus::Closed: return "Closed";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer; it
    // is then reported as "Opened".
    return "Opened";
}

// ToString is written with its namespace because inside Workflow the plain name finds the member
// for ParentGateStatus, which hides the others.
void AppAnalytics::Workflow::AppOpened() {
    using Infrastructure::Settings::AppBuildSettings;
    const auto& version = AppBuildSettings::Version();
    TrackEvent("AppOpened", EventProperties{
                                {"build_type", std::string(Infrastructure::Settings::ToString(AppBuildSettings::Store()))},
                                {"build_version_major", ToText(version.Major)},
                                {"build_version_minor", ToText(version.Minor)},
                                {"build_version_patch", ToText(version.Patch)},
                                {"build_version_buildnumber", ToText(version.BuildNumber)},
                            });
}

void AppAnalytics::Workflow::AppClosed() { TrackEvent("AppClosed"); }

// Both directions use the same action name and differ in "source": pausing sends "True", resuming
// sends "False".
void AppAnalytics::Workflow::ApplicationPaused(bool paused) { TrackActionEvent("App", "Paused", ToText(paused)); }

void AppAnalytics::Workflow::ApplicationFocused(bool focused) { TrackActionEvent("App", "Focused", ToText(focused)); }

void AppAnalytics::Workflow::ApplicationInstalled(bool isTestLab) {
    TrackEvent("ApplicationInstalled",
               EventProperties{{"isTestLab", ToText(isTestLab)}, {"systemLanguage", SystemLanguage()}});
}

void AppAnalytics::Workflow::OnScreenOpened(const std::string& eventName) { TrackEvent(eventName); }

// The caller supplies the full event name, so there is one event per screen rather than a shared
// event with a screen property.
void AppAnalytics::Workflow::OnScreenClosed(const std::string& eventName, float duration) {
    TrackEvent(eventName, EventProperties{{"duration", ToText(duration)}});
}

void AppAnalytics::Workflow::PerfomanceMetrics(const std::string& name, std::int64_t timems) {
    TrackEvent("PerfomanceMetrics", EventProperties{{"name", name}, {"timems", ToText(timems)}});
}

void AppAnalytics::Workflow::LogInformation(const std::string& message, const std::string& source) {
    TrackEvent("LogInformation", EventProperties{{"message", message}, {"source", source}});
}

void AppAnalytics::Workflow::GameModeChanged(GameMode from, GameMode to, bool initial) {
    TrackEvent("GameModeChanged", EventProperties{{"from", std::string(Multiplication::ToString(from))},
                                                  {"to", std::string(Multiplication::ToString(to))},
                                                  {"initial", ToText(initial)}});
}

void AppAnalytics::Workflow::NumbersFormatSelected(std::string_view numbersFormat) {
    TrackEvent("NumbersFormatSelected", EventProperties{{"numbersFormat", std::string(numbersFormat)}});
}

void AppAnalytics::Workflow::ParentGate(const std::string& context, ParentGateStatus status) {
    TrackEvent("ParentGate", EventProperties{{"context", context}, {"status", std::string(ToString(status))}});
}

void AppAnalytics::Workflow::ContactUs() { TrackEvent("ContactUs"); }

void AppAnalytics::Workflow::RateUsLinkClicked() { TrackEvent("RateUsLinkClicked"); }

void AppAnalytics::Workflow::RateUsRequested(std::string_view dialogType, std::string_view result,
                                             const std::optional<std::string>& context) {
    TrackEvent("RateUsRequested", EventProperties{{"result", std::string(result)},
                                                  {"dialogType", std::string(dialogType)},
                                                  {"context", context.value_or("")}});
}

void AppAnalytics::Workflow::ReviewUsClicked(bool selectedOk, bool parentsGatePassed) {
    TrackEvent("ReviewUsClicked",
               EventProperties{{"selectedOk", ToText(selectedOk)}, {"parentsGatePassed", ToText(parentsGatePassed)}});
}

void AppAnalytics::Workflow::AdsDialogOpened(int numberOfVisits, bool wasOpenedBefore) {
    TrackEvent("AdsDialogOpened", EventProperties{{"numberOfVisits", ToText(numberOfVisits)},
                                                  {"wasOpenedBefore", ToText(wasOpenedBefore)}});
}

// Replaces any earlier source. Passing an empty function brings back the lookup in the environment
// variables.
void AppAnalytics::Workflow::SetSystemLanguageSource(std::function<std::string()> source) {
    SystemLanguageSource() = std::move(source);
}

// The source is asked on each call and nothing is cached; its text is returned unchanged, without
// a check against the table of names.
std::string AppAnalytics::Workflow::SystemLanguage() {
    if (const auto& source = SystemLanguageSource()) return source();
    return LanguageFromEnvironment();
}

// Levels

std::string_view AppAnalytics::Levels::ToString(ActionCompletionStatus status) {
    switch (status) {
    case ActionCompletionStatus::Failed: return "Failed";
    case ActionCompletionStatus::Interrupted: return "Interrupted";
    case ActionCompletionStatus::Completed: return "Completed";
    }
    // Covers values outside the enumeration, which count as "Failed".
    return "Failed";
}

void AppAnalytics::Levels::SetCustomModeSource(std::function<CustomModeState()> source) {
    CustomModeSource() = std::move(source);
}

// All four keys are sent whatever the mode, so the level events keep the same set of properties.
// With operands {2, 3} and {4} and swipeOperands true, the texts are "True", "2,3", "4" and
// "True"; outside the custom mode they are "False" and three empty texts.
void AppAnalytics::Levels::AddCustomModeProperties(EventProperties& properties) {
    CustomModeState state;
    // Read anew for each level event, so LevelCompleted describes the mode at the end of the
    // level, which may differ from what LevelStarted sent.
    if (const auto& source = CustomModeSource()) state = source();
    properties.Add("isCustomMode", ToText(state.isCustomMode));
    properties.Add("customModeOperands1", state.isCustomMode ? JoinNumbers(state.operands1) : "");
    properties.Add("customModeOperands2", state.isCustomMode ? JoinNumbers(state.operands2) : "");
    properties.Add("customModeSwipeOperands", state.isCustomMode ? ToText(state.swipeOperands) : "");
}

void AppAnalytics::Levels::LevelStarted(const std::string& levelId, bool isReplay, bool musicIsOn, bool soundFxIsOn) {
    EventProperties properties{{"levelId", levelId},
                               {"isReplay", ToText(isReplay)},
                               {"musicIsOn", ToText(musicIsOn)},
                               {"soundFxIsOn", ToText(soundFxIsOn)}};
    AddCustomModeProperties(properties);
    TrackEvent("LevelStarted", &properties);
    // This second report receives only the level and the replay flag; LevelCompleted has no
    // counterpart to it.
    ServiceAppAnalaytics::Levels::LevelStarted(levelId, isReplay);
}

void AppAnalytics::Levels::LevelCompleted(const std::string& levelId, bool isReplay, bool musicIsOn, bool soundFxIsOn,
                                          float duration, bool completed) {
    EventProperties properties{{"levelId", levelId},         {"isReplay", ToText(isReplay)},
                               {"musicIsOn", ToText(musicIsOn)}, {"soundFxIsOn", ToText(soundFxIsOn)},
                               {"duration", ToText(duration)},   {"completed", ToText(completed)}};
    AddCustomModeProperties(properties);
    TrackEvent("LevelCompleted", &properties);
}

// The tasks are flattened to one text per list, such as "3×4,2×5". numberOfMistakes is sent as
// given and is not derived from the length of failedTasks.
void AppAnalytics::Levels::ActionCompleted(const std::string& levelId, const std::string& actionId,
                                           App::Problems::InputType actionType, float duration,
                                           ActionCompletionStatus completionStatus,
                                           const std::vector<App::Problems::MultiplicationProblem>& successTasks,
                                           const std::vector<App::Problems::MultiplicationProblem>& failedTasks,
                                           int numberOfMistakes) {
    TrackEvent("ActionCompleted",
               EventProperties{
                   {"levelId", levelId},
                   {"actionId", actionId},
                   {"actionType", std::string(App::Problems::InputTypeExtensions::ToString(actionType))},
                   {"duration", ToText(duration)},
                   {"completionStatus", std::string(ToString(completionStatus))},
                   {"successTasks", JoinFormatted(successTasks)},
                   {"failedTasks", JoinFormatted(failedTasks)},
                   {"numberOfMistakes", ToText(numberOfMistakes)},
               });
}

// Inventory, remote configuration, settings, beta testers, Android

void AppAnalytics::Inventory::ItemPurchased(const std::string& levelId, const std::string& itemId) {
    TrackEvent("ItemPurchased", EventProperties{{"levelId", levelId}, {"itemId", itemId}});
}

// Sends the whole look, not the difference from the previous one, so a single event is enough to
// know all four parts.
void AppAnalytics::Inventory::LookChanged(const std::string& levelId, const std::string& hatId,
                                          const std::string& glassId, const std::string& hammerId,
                                          const std::string& bodyId) {
    TrackEvent("LookChanged", EventProperties{{"levelId", levelId},
                                              {"hatId", hatId},
                                              {"glassId", glassId},
                                              {"hammerId", hammerId},
                                              {"bodyId", bodyId}});
}

void AppAnalytics::RemoteConfig::RemoteConfigApplied(
    const std::vector<std::pair<std::string, std::optional<std::string>>>& properties) {
    // The pairs are copied into a map of its own, which receives the identifier. An empty list
    // still sends the event, with the identifier alone.
    EventProperties sent;
    for (const auto& [key, value] : properties) sent.Set(key, value.value_or(""));
    TrackEvent("RemoteConfigApplied", &sent);
}

void AppAnalytics::RemoteConfig::RemoteConfigApplied(EventProperties properties) {
    TrackEvent("RemoteConfigApplied", &properties);
}

void AppAnalytics::Settings::LanguageChanged(const std::string& language) {
    TrackEvent("LanguageChanged", EventProperties{{"language", language}});
}

void AppAnalytics::BetaTesters::JoinDialogOpened() { TrackActionEvent("BetaTesters", "ScreenOpened", "JoinDialog"); }

void AppAnalytics::BetaTesters::JoinButtonClicked() { TrackActionEvent("BetaTesters", "ButtonClicked", "JoinButton"); }

void AppAnalytics::BetaTesters::JoinRequestSubmitted(const std::string& email) {
    TrackActionEvent("BetaTesters", "JoinRequestSubmitted", email);
}

// Both times go out as the decimal text of the seconds received, without conversion to a date.
void AppAnalytics::Android::InstallReffererInfo(const std::string& installReferrer,
                                                std::int64_t referrerClickTimestampSeconds,
                                                std::int64_t installBeginTimestampSeconds, bool googlePlayInstant) {
    TrackEvent("InstallReffererInfo",
               EventProperties{{"installReferrer", installReferrer},
                               {"referrerClickTimestampSeconds", ToText(referrerClickTimestampSeconds)},
                               {"installBeginTimestampSeconds", ToText(installBeginTimestampSeconds)},
                               {"googlePlayInstant", ToText(googlePlayInstant)}});
}

} // namespace Hollowpine::Multiplication::Analytics
