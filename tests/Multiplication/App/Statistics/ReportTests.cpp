/*
 * Tests the printed report at three depths. The request tests read back the JSON that is handed to
 * the printing program and check its texts, digits and fonts. The WriteReport tests run the whole
 * path with the program replaced through HP_REPORT_PROGRAM, or with the usual one, and check the
 * result, its message and what is left in the folder. One test writes straight to a pipe to show
 * that a program that has ended does not take the game down with it.
 */
#include "Multiplication/App/Statistics/Report.h"

#include "Engine/Json/Json.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Player/StatisticsData.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

using Hollowpine::Infrastructure::DateTime;
using Hollowpine::Multiplication::Player::StatisticsData;
namespace Statistics = Hollowpine::Multiplication::App::Statistics;

namespace {

class ReportTest : public Hollowpine::Tests::PlayerDataTest {
  protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("report-test-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a program set by one test would
        // otherwise still be used by the next.
        unsetenv("HP_REPORT_PROGRAM");
        std::filesystem::remove_all(folder);
        PlayerDataTest::TearDown();
    }
    // Builds the request as the report does and parses it, so the tests can compare single fields
    // whatever the order or spacing of the text.
    static Engine::Json::Value Request(const std::string& code, const Statistics::ReportFacts& facts,
                                       const StatisticsData& data) {
        return Engine::Json::Value::parse(Statistics::ReportRequest(Engine::Locale(code), data.answersHistory, facts));
    }
    std::filesystem::path folder;
};

TEST_F(ReportTest, RequestHoldsTheHeatMapTheWeakFactsAndTheLevels) {
    auto data = StatisticsData::New();
    const DateTime today(2027, 1, 3, 10, 0, 0);
    auto& weak = data.answersHistory[StatisticsData::IndexOf(7, 8)];
    weak.OnAnsweredIncorrectly(today);
    weak.OnAnsweredIncorrectly(today);
    weak.OnAnsweredCorrectly(today);
    data.answersHistory[StatisticsData::IndexOf(2, 2)].OnAnsweredCorrectly(today);
    Statistics::ReportFacts facts;
    facts.levelsDone = 4;
    facts.levelsTotal = 73;
    // The 59 seconds are there to show that minutes are cut and not rounded: the summary must say
    // 5 min.
    facts.secondsPlayed = 2 * 3600 + 5 * 60 + 59;
    facts.now = today;
    const auto request = Request("en", facts, data);
    ASSERT_EQ(request["cells"].size(), 169u);
    // Two wrong answers of three are 66.67 percent, written without the fraction. A fact answered
    // without a mistake shows 0, and an unanswered one has no colour, even when its mirror, here 7
    // × 8, was answered.
    EXPECT_EQ(request["cells"][StatisticsData::IndexOf(7, 8)]["text"], "66");
    EXPECT_EQ(request["cells"][StatisticsData::IndexOf(2, 2)]["text"], "0");
    EXPECT_EQ(request["cells"][StatisticsData::IndexOf(8, 7)]["colour"], "");
    // 2 × 2 has no mistake, so 7 × 8 is the one fact to practise.
    ASSERT_EQ(request["practise"].size(), 1u);
    EXPECT_EQ(request["summary"][0], "Levels done: 4 of 73");
    EXPECT_EQ(request["summary"][1], "Time played: 2 h 5 min");
    EXPECT_EQ(request["summary"][2], "Facts answered: 2 of 169");
    EXPECT_EQ(request["date"], "Made on January 3, 2027");
    EXPECT_EQ(request["rightToLeft"], false);
    // Searching backwards from position 0 can match at the start alone, so this asks for a font
    // list that begins with Andika.
    EXPECT_EQ(request["fonts"].get<std::string>().rfind("Andika", 0), 0u);
}

TEST_F(ReportTest, ArabicWithEasternDigitsTurnsEveryNumberAndLeadsWithTheArabicFont) {
    auto data = StatisticsData::New();
    data.answersHistory[StatisticsData::IndexOf(3, 4)].OnAnsweredIncorrectly(DateTime(2027, 1, 3));
    Statistics::ReportFacts facts;
    // Twelve levels of 73 put ordinary digits into the summary unless they are converted, which
    // the loop at the end looks for.
    facts.levelsDone = 12;
    facts.levelsTotal = 73;
    facts.now = DateTime(2027, 1, 3);
    facts.eastArabicDigits = true;
    const auto request = Request("ar", facts, data);
    EXPECT_EQ(request["rightToLeft"], true);
    EXPECT_EQ(request["fonts"].get<std::string>().rfind("Noto Sans Arabic", 0), 0u);
    // The headers run from 0, so index 12 is the last column.
    EXPECT_EQ(request["headers"][12], "١٢");
    EXPECT_EQ(request["cells"][StatisticsData::IndexOf(3, 4)]["text"], "١٠٠");
    const std::string practise = request["practise"][0];
    EXPECT_NE(practise.find("٣ × ٤ = ١٢"), std::string::npos) << practise;
    for (const auto& line : request["summary"])
        EXPECT_EQ(line.get<std::string>().find_first_of("0123456789"), std::string::npos) << line;
}

TEST_F(ReportTest, FolderThatIsMissingOrUnwritableIsRefusedBeforePrinting) {
    // A printer that would leave a mark shows whether it was started.
    setenv("HP_REPORT_PROGRAM", "/bin/false", 1);
    const auto missing = Statistics::WriteReport(folder / "no" / "report.pdf");
    EXPECT_FALSE(missing.written);
    EXPECT_NE(missing.message.find("does not exist"), std::string::npos) << missing.message;
    // The target itself is a folder here, so there is no file name to write to.
    const auto isFolder = Statistics::WriteReport(folder);
    EXPECT_FALSE(isFolder.written);
    // The superuser may write whatever the permission bits say, so the locked folder proves
    // something for other users alone.
    if (geteuid() != 0) {
        std::filesystem::create_directories(folder / "locked");
        // Read and search stay allowed, so the folder is found and can be removed again; the
        // missing write bit is what must be noticed.
        std::filesystem::permissions(folder / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        const auto locked = Statistics::WriteReport(folder / "locked" / "report.pdf");
        EXPECT_NE(locked.message.find("cannot be written"), std::string::npos) << locked.message;
    }
}

TEST_F(ReportTest, FailingPrinterLeavesTheReportThatWasThere) {
    const auto target = folder / "report.pdf";
    std::ofstream(target) << "the report of last week";
    // This program starts, prints nothing and ends with a failure status, so the failure comes
    // after the launch and not from a missing program.
    setenv("HP_REPORT_PROGRAM", "/bin/false", 1);
    const auto result = Statistics::WriteReport(target);
    EXPECT_FALSE(result.written);
    std::ifstream kept(target);
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the report of last week");
}

// A printer that ended before reading its request has closed the pipe under the game's
// write: that is a failed report, never a SIGPIPE that ends the game.
TEST_F(ReportTest, AWriteToAPrinterThatHasEndedFailsAndTheGameGoesOn) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // With its reading end closed the pipe has no reader, so the write gives an error and, unless
    // that is prevented, a SIGPIPE whose default action ends the process. Getting past the next
    // line is therefore part of the test.
    close(ends[0]);
    EXPECT_FALSE(Statistics::WriteToProgram(ends[1], std::string(100000, 'x')));
    close(ends[1]);
    // And a pipe that is read takes all of it.
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_TRUE(Statistics::WriteToProgram(ends[1], "{}"));
    // The two bytes stay in the pipe after the writing end is closed, so they can still be read.
    close(ends[1]);
    char got[4] = {};
    EXPECT_EQ(read(ends[0], got, sizeof got), 2);
    close(ends[0]);
}

TEST_F(ReportTest, MissingPrinterIsNamed) {
    // The message must give the usual name of the program although the path tried here ends in
    // another name.
    setenv("HP_REPORT_PROGRAM", (folder / "nothing-here").c_str(), 1);
    const auto result = Statistics::WriteReport(folder / "report.pdf");
    EXPECT_FALSE(result.written);
    EXPECT_NE(result.message.find("hollowpine-tables-report"), std::string::npos) << result.message;
}

TEST_F(ReportTest, PrinterWritesACompletePdfInPlaceOfTheOldFile) {
    const auto target = folder / "report.pdf";
    std::ofstream(target) << "old";
    Hollowpine::Multiplication::App::Player::GameState::Statistics()->OnAnsweredIncorrectly(6, 7);
    // No program is set in this test, so a real printer has to be available for it to pass.
    const auto result = Statistics::WriteReport(target);
    ASSERT_TRUE(result.written) << result.message;
    std::ifstream written(target, std::ios::binary);
    std::string head(5, '\0');
    written.read(head.data(), 5);
    // These five bytes open a PDF file, so the old text is gone. The loop below then checks that
    // no working file was left beside the report.
    EXPECT_EQ(head, "%PDF-");
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename(), "report.pdf") << "left behind: " << entry.path();
}

} // namespace
