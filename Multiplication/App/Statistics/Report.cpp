/*
 * Composes the report as JSON, finds the separate printer program and runs it with that JSON on
 * its standard input. WriteReport checks the target and then goes through CurrentReportFacts,
 * ReportRequest and PrintReport in that order. The first two read or format the game's data, while
 * PrintReport works from its arguments and the process environment, so it can run on another
 * thread once the request is built. Printing failures come back as a ReportResult whose message
 * gives the reason.
 */
#include "Multiplication/App/Statistics/Report.h"

#include "Engine/Json/Json.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Text/RtlShaper.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/FactsOverview.h"
#include "Multiplication/App/Statistics/HeatMap.h"
#include "Multiplication/App/Statistics/PlayTime.h"
#include "Multiplication/Localization/FontsRegistry.h"
#include "Multiplication/Player/StatisticsData.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <pthread.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace Hollowpine::Multiplication::App::Statistics {
namespace {

namespace fs = std::filesystem;
using Multiplication::Player::StatisticsData;

constexpr const char* ProgramName = "hollowpine-tables-report";
// More practice lines fit the report's second page than the screen's column.
constexpr std::size_t PractiseLines = 12;

std::string Localized(const Engine::Locale& locale, const char* table, const char* key,
                      std::vector<std::string> arguments = {}) {
    return Engine::LocalizedString(table, key).GetLocalizedStringIn(locale, arguments);
}

// Each channel is clamped before scaling, so it fits two hex digits: 0.5 gives 127.5, rounds to
// 128 and prints as 80. The eight characters hold the sign, six digits and the terminator.
std::string Hex(Engine::Color colour) {
    auto channel = [](float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", channel(colour.r), channel(colour.g), channel(colour.b));
    return text;
}

// The prefix test takes in zh itself and longer codes such as zh-Hant.
bool IsCjk(const std::string& code) { return code == "ja" || code == "ko" || code.rfind("zh", 0) == 0; }

// The game's fonts, the locale's own script first, then every other script of the
// string tables, so a name or a sign in another script still prints.
std::string FontList(const std::string& code) {
    const auto families = Localization::FontsRegistry::Load();
    // A copy, so that one family can be put in front. Chinese, Japanese and Korean share code
    // points but draw many of them differently, so the first font that has the character decides
    // which shape is printed.
    std::vector<std::string> cjk = families.cjk;
    if (code == "ja") cjk.insert(cjk.begin(), "Noto Sans CJK JP");
    if (code == "ko") cjk.insert(cjk.begin(), "Noto Sans CJK KR");
    if (code == "zh-Hant") cjk.insert(cjk.begin(), "Noto Sans CJK TC");
    std::vector<const std::vector<std::string>*> order{&families.latin, &families.arabic, &families.hebrew,
                                                       &families.thai, &cjk, &families.fallback};
    auto first = order.begin();
    if (code == "ar") first = order.begin() + 1;
    else if (code == "he") first = order.begin() + 2;
    else if (code == "th") first = order.begin() + 3;
    else if (IsCjk(code)) first = order.begin() + 4;
    // Brings the chosen group to the front and keeps the others in order. For Hebrew, latin,
    // arabic, hebrew becomes hebrew, latin, arabic, and the groups after them do not move. When
    // latin is first this changes nothing.
    std::rotate(order.begin(), first, first + 1);
    std::string list;
    for (const auto* group : order)
        for (const auto& family : *group)
            if (list.find(family) == std::string::npos) list += (list.empty() ? "" : ", ") + family;
    return list;
}

// Section and level ids count from 1, the configuration's sections from 0. With sections of 10, 8
// and 12 levels, section 2 and level 4 give 10 + 3 = 13 done of 30, as the active level itself is
// not counted. A section id past the last one counts every level. total must not be null, for it
// is written at once.
int LevelsBefore(int sectionId, int levelId, const Problems::Configuration::ISectionConfiguration& configuration,
                 int* total) {
    int done = 0;
    *total = 0;
    for (int section = 0; section < configuration.NumberOfSections(); ++section) {
        const int levels = configuration.NumberOfLevelsFor(section);
        *total += levels;
        if (section + 1 < sectionId) done += levels;
        else if (section + 1 == sectionId) done += std::clamp(levelId - 1, 0, levels);
    }
    return done;
}


// The execute permission alone would also accept a folder, hence the second test.
bool Executable(const fs::path& path) { return access(path.c_str(), X_OK) == 0 && fs::is_regular_file(path); }

} // namespace

// Writes into the printer's pipe with SIGPIPE held back for this thread: a printer that
// died early makes the write fail (EPIPE) instead of ending the game, and the signal
// that write raised is taken away before the old mask comes back.
bool WriteToProgram(int fd, const std::string& text) {
    sigset_t pipeSignal, before;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    // A SIGPIPE that was pending before the write is not ours, so it is noted here and left in
    // place below.
    sigpending(&pending);
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &before);
    std::size_t at = 0;
    bool whole = true;
    while (at < text.size()) {
        // A pipe may take only part of the text, so the loop goes on from the first byte not yet
        // written. An interrupted call is simply repeated.
        const ssize_t written = write(fd, text.data() + at, text.size() - at);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            whole = false;
            if (written < 0 && errno == EPIPE && !alreadyPending) {
                // With a zero timeout sigtimedwait takes the pending signal and returns at once.
                // Left pending, it would be delivered as soon as the old mask is restored.
                const timespec now{0, 0};
                while (sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
                }
            }
            break;
        }
        at += static_cast<std::size_t>(written);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return whole;
}

std::string ReportDate(const Engine::Locale& locale, const Infrastructure::DateTime& date) {
    std::string id = locale.Code();
    // ICU locale ids are written with underscores, so zh-Hant becomes zh_Hant@numbers=latn once
    // the keyword is added.
    std::replace(id.begin(), id.end(), '-', '_');
    // The digits follow the game's numbers format, not the language's habit.
    id += "@numbers=latn";
    UErrorCode status = U_ZERO_ERROR;
    // The first style is for the time and the second for the date, so only the date is printed.
    // Formatting in UTC keeps the day the ticks stand for; another zone could move it to the day
    // before or after.
    UDateFormat* format = udat_open(UDAT_NONE, UDAT_LONG, id.c_str(), u"UTC", -1, nullptr, 0, &status);
    if (U_FAILURE(status)) return date.ToRoundTripString().substr(0, 10);
    // ICU wants milliseconds since 1970, so the ticks are shifted to that epoch before they are
    // divided.
    const double millis = static_cast<double>(date.Ticks() - Infrastructure::DateTime::UnixEpochTicks) /
                          static_cast<double>(Infrastructure::DateTime::TicksPerMillisecond);
    UChar buffer[128];
    const int32_t length = udat_format(format, millis, buffer, 128, nullptr, &status);
    udat_close(format);
    // A date longer than the buffer also counts as a failure here, and the plain date is used
    // instead.
    if (U_FAILURE(status)) return date.ToRoundTripString().substr(0, 10);
    char utf8[512];
    int32_t written = 0;
    u_strToUTF8(utf8, sizeof utf8, &written, buffer, length, &status);
    if (U_FAILURE(status)) return date.ToRoundTripString().substr(0, 10);
    return std::string(utf8, static_cast<std::size_t>(written));
}

std::string ReportRequest(const Engine::Locale& locale,
                          const std::vector<Multiplication::Player::AnswerHistoryItem>& items, const ReportFacts& facts) {
    const auto overview = FactsOverview::From(items, facts.now, PractiseLines);
    // Applied to finished sentences, so digits that stand in the translated text are replaced
    // along with the inserted numbers.
    auto digits = [&](std::string text) {
        return facts.eastArabicDigits ? Engine::RtlShaper::ReplaceWithEastArabicDigits(text) : text;
    };
    auto number = [&](long long value) { return std::to_string(value); };
    Engine::Json::Value request = Engine::Json::Value::object();
    const std::string code = locale.Code();
    request["language"] = code;
    request["rightToLeft"] = code == "ar" || code == "he";
    request["fonts"] = FontList(code);
    request["title"] = Localized(locale, "Report", "Title");
    request["subtitle"] = Localized(locale, "Parents", "ContactSubject");
    request["date"] = digits(Localized(locale, "Report", "Made", {ReportDate(locale, facts.now)}));
    const auto hours = facts.secondsPlayed / 3600;
    // Seconds left over are dropped: 7384 seconds print as 2 hours and 3 minutes.
    const auto minutes = (facts.secondsPlayed % 3600) / 60;
    request["summary"] = {
        digits(Localized(locale, "Report", "LevelsDone", {number(facts.levelsDone), number(facts.levelsTotal)})),
        digits(Localized(locale, "Report", "TimePlayed", {number(hours), number(minutes)})),
        digits(Localized(locale, "Report", "Facts", {number(overview.studiedFacts), number(StatisticsData::Size)})),
        digits(Localized(locale, "Report", "Answers", {number(overview.answers), number(overview.errors)})),
    };
    request["heatTitle"] = Localized(locale, "Statistics", "TabHeatMap");
    auto headers = Engine::Json::Value::array();
    for (int operand = 0; operand < StatisticsData::Dimension; ++operand) headers.push_back(digits(number(operand)));
    request["headers"] = headers;
    auto cells = Engine::Json::Value::array();
    // Cells carry no index, only their place in the list. A fact that is not shown therefore still
    // adds an empty cell, or the later ones would move up.
    for (const auto& fact : overview.facts) {
        Engine::Json::Value cell = Engine::Json::Value::object();
        cell["text"] = fact.shown ? digits(number(fact.errorPercentage)) : std::string();
        cell["colour"] = fact.shown ? Hex(fact.colour) : std::string();
        cells.push_back(cell);
    }
    request["cells"] = cells;
    request["legend"] = Localized(locale, "Statistics", "HeatLegend");
    request["practiseTitle"] = Localized(locale, "Statistics", "ToPractise");
    request["nothingToPractise"] = Localized(locale, "Statistics", "NothingToPractise");
    auto practise = Engine::Json::Value::array();
    for (const int index : overview.toPractise) {
        // toPractise holds positions in overview.facts, not the facts themselves.
        const auto& fact = overview.facts[static_cast<std::size_t>(index)];
        practise.push_back(digits(Localized(locale, "Report", "PractiseLine",
                                            {HeatMap::FactText(fact.multiplier1, fact.multiplier2),
                                             number(fact.errors), number(fact.answers)})));
    }
    request["practise"] = practise;
    // Each table on one line: its facts answered, and how many answers went wrong.
    request["tablesTitle"] = Localized(locale, "Progress", "Title");
    auto tables = Engine::Json::Value::array();
    for (int table = 0; table < StatisticsData::Dimension; ++table) {
        int studied = 0;
        long long answers = 0, errors = 0;
        for (int other = 0; other < StatisticsData::Dimension; ++other) {
            const auto& fact = overview.facts[static_cast<std::size_t>(StatisticsData::IndexOf(table, other))];
            // A fact that is not shown adds nothing to the studied count, the answers or the
            // errors.
            if (!fact.shown) continue;
            ++studied;
            answers += fact.answers;
            errors += fact.errors;
        }
        tables.push_back(digits(number(table) + " ×   " +
                                Localized(locale, "Report", "Facts", {number(studied), number(StatisticsData::Dimension)}) +
                                "   " + Localized(locale, "Report", "Answers", {number(answers), number(errors)})));
    }
    request["tables"] = tables;
    return request.dump();
}

ReportFacts CurrentReportFacts() {
    ReportFacts facts;
    facts.now = Infrastructure::DateTime::Now();
    const auto& progress = App::Player::GameState::Progress();
    // Without a configuration both level counts keep their zeros.
    if (const auto configuration = App::Player::GameState::SectionsConfiguration().Value())
        facts.levelsDone =
            LevelsBefore(progress.ActiveSectionId(), progress.ActiveLevelId(), *configuration, &facts.levelsTotal);
    facts.secondsPlayed = PlayTime::TotalSeconds();
    // The numbers format alone is not enough; the language must be right-to-left as well.
    facts.eastArabicDigits = App::Player::GameState::IsRTLLanguage() &&
                             App::Player::GameState::NumbersFormat().Value() == App::Player::GameNumbersFormat::EastArabic;
    return facts;
}

std::optional<fs::path> ReportProgramPath() {
    if (const char* chosen = std::getenv("HP_REPORT_PROGRAM"); chosen && *chosen) {
        // A variable that is set decides alone: if it names nothing executable the search ends
        // here, and the places below are not tried.
        if (Executable(chosen)) return fs::path(chosen);
        return std::nullopt;
    }
    std::error_code error;
    // This link leads to the running executable, so the places beside it are found whatever the
    // current folder is.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        if (const auto beside = self.parent_path() / ProgramName; Executable(beside)) return beside;
#ifdef HP_REPORT_FROM_BIN
        if (const auto installed = self.parent_path() / HP_REPORT_FROM_BIN / ProgramName; Executable(installed))
            return installed.lexically_normal();
#endif
    }
#if defined(HP_REPORT_BUILD_PATH) && defined(HP_REPORT_BUILD_DIR)
    // The programs of a build folder use its printer; an installed game never does.
    const std::string buildDir = fs::path(HP_REPORT_BUILD_DIR).lexically_normal().string() + '/';
    // The slash at the end of buildDir makes this a match on whole folder names, so a sibling such
    // as build2 does not pass for build.
    if (!error && self.string().rfind(buildDir, 0) == 0 && Executable(HP_REPORT_BUILD_PATH))
        return fs::path(HP_REPORT_BUILD_PATH);
#endif
    return std::nullopt;
}

ReportResult PrintReport(const std::string& request, const fs::path& path) {
    const auto program = ReportProgramPath();
    if (!program) return {false, std::string("the report printer ") + ProgramName + " is not installed"};
    int input[2];
    int errors[2];
    // Close-on-exec keeps the original pipe ends out of the printer, which gets only the two
    // copies made by dup2. If it inherited the write end of its own input, it would never see that
    // input end.
    if (pipe2(input, O_CLOEXEC) != 0) return {false, std::string("no pipe for the report printer: ") + std::strerror(errno)};
    if (pipe2(errors, O_CLOEXEC) != 0) {
        close(input[0]);
        close(input[1]);
        return {false, std::string("no pipe for the report printer: ") + std::strerror(errno)};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    std::string name = program->string();
    std::string target = path.string();
    // The argument array needs writable strings, so name and target are local copies that outlive
    // the spawn call.
    char* arguments[] = {name.data(), target.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, name.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(input[0]);
    // The game's copy of the write end must go, or the read loop below would wait forever for an
    // end of file.
    close(errors[1]);
    if (spawned != 0) {
        close(input[1]);
        close(errors[0]);
        // posix_spawn returns its error number, so errno is not used here.
        return {false, "cannot start " + name + ": " + std::strerror(spawned)};
    }
    // A printer that died early closes its input: no SIGPIPE for the game, just a failed write.
    const bool sent = WriteToProgram(input[1], request);
    // This marks the end of the request for the printer, so it has to come before the wait for its
    // messages.
    close(input[1]);
    std::string said;
    char buffer[512];
    for (;;) {
        const ssize_t got = read(errors[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        // Text past the limit is still read but thrown away, so a talkative printer does not block
        // on a full pipe. The size is tested before appending, so said can reach 4095 + 512 = 4607
        // bytes.
        if (said.size() < 4096) said.append(buffer, static_cast<std::size_t>(got));
    }
    close(errors[0]);
    int status = 0;
    // Collects the exit status, which also keeps the ended printer from lingering as a zombie
    // process.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    // Success takes all three: the whole request was sent, the printer ended by itself rather than
    // by a signal, and its exit code is 0. Otherwise its own error text is the message, if it
    // wrote any.
    if (!sent || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, said.empty() ? "the report printer failed" : said};
    return {true, target};
}

ReportResult WriteReport(const fs::path& path) {
    std::error_code error;
    // A path that ends in a slash has no file name and is refused here too.
    if (path.empty() || path.filename().empty()) return {false, "no file name given for the report"};
    // A bare name such as report.pdf has no parent path, so the current folder is checked in its
    // place.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) return {false, "the folder " + folder.string() + " does not exist"};
    if (access(folder.c_str(), W_OK) != 0) return {false, "the folder " + folder.string() + " cannot be written"};
    if (fs::is_directory(path, error)) return {false, path.string() + " is a folder"};
    const auto statistics = App::Player::GameState::Statistics();
    const auto locale = Engine::LocalizationSettings::SelectedLocale();
    const auto request = ReportRequest(locale, statistics ? statistics->Items() : std::vector<Multiplication::Player::AnswerHistoryItem>{},
                                       CurrentReportFacts());
    return PrintReport(request, path);
}

fs::path DefaultReportPath(const Infrastructure::DateTime& date) {
    char name[64];
    std::snprintf(name, sizeof name, "hollowpine-tables-report-%04d-%02d-%02d.pdf", date.Year(), date.Month(), date.Day());
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the system's temporary folder.
    const fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    std::error_code error;
    // The name holds only the date, so a second report on the same day goes to the same file.
    if (fs::is_directory(base / "Documents", error)) return base / "Documents" / name;
    return base / name;
}

} // namespace Hollowpine::Multiplication::App::Statistics
