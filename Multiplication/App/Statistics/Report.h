#pragma once
// The parents' printable report: the heat map, the facts to practise, the levels done and
// the time played, dated and in the player's language, as a PDF of two pages. The game
// writes what to print (ReportRequest) and hands it to the report program, which draws
// it with cairo and Pango; the file is replaced only once the new one is complete.
#include "Engine/Localization/Locale.h"
#include "Infrastructure/DateTime.h"
#include "Multiplication/Player/AnswerHistoryItem.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Statistics {

struct ReportFacts {
    int levelsDone = 0;
    int levelsTotal = 0;
    std::int64_t secondsPlayed = 0;
    Infrastructure::DateTime now;
    bool eastArabicDigits = false;
};

struct ReportResult {
    bool written = false;
    std::string message; // what went wrong, or the file written
};

// The report program's request (JSON) for a history, in a locale.
[[nodiscard]] std::string ReportRequest(const Engine::Locale& locale,
                                        const std::vector<Multiplication::Player::AnswerHistoryItem>& items,
                                        const ReportFacts& facts);
// What the game state says: levels of the current mode done and in all, time played, now.
[[nodiscard]] ReportFacts CurrentReportFacts();
// The date of a report in the locale's long form ("3 January 2027").
[[nodiscard]] std::string ReportDate(const Engine::Locale& locale, const Infrastructure::DateTime& date);

// Where the report program is: $HP_REPORT_PROGRAM, beside the game, its libexec folder, or
// (for a build folder's own programs) the build folder's. nullopt when none is there.
[[nodiscard]] std::optional<std::filesystem::path> ReportProgramPath();

// Writes the report of the current player, in the selected locale, to `path`. A folder
// that does not exist or cannot be written is refused before anything is drawn.
[[nodiscard]] ReportResult WriteReport(const std::filesystem::path& path);

// Writes all of text into the pipe of a program the game started; false when the program
// closed it first (it ended early): a failure to report, never a SIGPIPE for the game.
[[nodiscard]] bool WriteToProgram(int fd, const std::string& text);
// Hands a request to the report program.
[[nodiscard]] ReportResult PrintReport(const std::string& request, const std::filesystem::path& path);

// Where the parents' button saves: the Documents folder when there is one, else home,
// named by the date ("hollowpine-tables-report-2027-01-03.pdf").
[[nodiscard]] std::filesystem::path DefaultReportPath(const Infrastructure::DateTime& date);

} // namespace Hollowpine::Multiplication::App::Statistics
