#include "Engine/Text/BidiRuns.h"

#include <gtest/gtest.h>

namespace Engine {

void PrintTo(const BidiRun& run, std::ostream* out) {
    *out << '{' << run.start << ", " << run.length << (run.rightToLeft ? ", rtl}" : ", ltr}");
}

namespace {

struct BidiCase {
    const char* name;
    std::u32string text;
    TextDirection direction;
    bool rightToLeft;
    std::vector<BidiRun> runs;
};

void PrintTo(const BidiCase& c, std::ostream* out) { *out << c.name; }

class SplitByDirectionCase : public ::testing::TestWithParam<BidiCase> {};

TEST_P(SplitByDirectionCase, GivesRunsInDrawingOrder) {
    const BidiLine line = SplitByDirection(GetParam().text, GetParam().direction);
    SCOPED_TRACE(GetParam().name);
    EXPECT_EQ(line.rightToLeft, GetParam().rightToLeft);
    EXPECT_EQ(line.runs, GetParam().runs);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SplitByDirectionCase,
    ::testing::Values(
        BidiCase{"Latin", U"7 x 8", TextDirection::Auto, false, {{0, 5, false}}},
        // The Hebrew word stays one run in logical order: the shaper reverses it.
        BidiCase{"Hebrew", U"\u05E9\u05DC\u05D5\u05DD", TextDirection::Auto, true, {{0, 4, true}}},
        BidiCase{"HebrewInsideLatin", U"ab \u05D0\u05D1 cd", TextDirection::LeftToRight, false,
                 {{0, 3, false}, {3, 2, true}, {5, 3, false}}},
        // سلام 12 abc: Latin leftmost, then the digits, the Arabic word and its space rightmost.
        BidiCase{"ArabicDigitsLatin", U"\u0633\u0644\u0627\u0645 12 abc", TextDirection::RightToLeft, true,
                 {{8, 3, false}, {7, 1, true}, {5, 2, false}, {0, 5, true}}},
        // A combining mark keeps the level of its letter, so it never leaves the run.
        BidiCase{"ArabicWithMarks", U"\u0645\u064E\u0631\u0652", TextDirection::Auto, true, {{0, 4, true}}},
        // An override keeps text already in drawing order as it is.
        BidiCase{"LeftToRightOverride", U"\u202D\u05D0\u05D1\u202C", TextDirection::LeftToRight, false, {{0, 4, false}}},
        BidiCase{"Empty", U"", TextDirection::RightToLeft, true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A line of a broken paragraph keeps the directions the whole paragraph gives: in
// "אב ab. cd" the stop between the Latin words stays with "ab" when the line ends after it,
// and the runs of a later line count from that line's start.
TEST(SplitLineByDirection, ResolvesOnTheParagraphAndOrdersTheLine) {
    const std::u32string paragraph = U"\u05D0\u05D1 ab. cd";
    EXPECT_EQ(SplitLineByDirection(paragraph, 0, 6, TextDirection::RightToLeft).runs,
              (std::vector<BidiRun>{{3, 3, false}, {0, 3, true}}));
    EXPECT_EQ(SplitLineByDirection(paragraph, 7, 2, TextDirection::RightToLeft).runs,
              (std::vector<BidiRun>{{0, 2, false}}));
    EXPECT_TRUE(SplitLineByDirection(paragraph, 9, 0, TextDirection::RightToLeft).runs.empty());
}

} // namespace
} // namespace Engine
