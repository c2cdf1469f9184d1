/*
 * Fixes how authored texts become values: problem texts such as "7x8!" and level ids such as
 * "2.3". Both parsers search for the first fitting piece of a text instead of demanding that the
 * whole text fits, so the cases mix tolerated extras with texts that must be refused. A refusal is
 * a FormatException, also for numbers too large for an int and for very long digit runs. The
 * remaining tests cover equality, hashing and the forms written back.
 */
#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"
#include "Multiplication/App/Problems/PredefinedProblem.h"

#include "Engine/Core/Exceptions.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace Hollowpine::Tests {
namespace {

using Multiplication::App::Problems::PredefinedProblem;
using Multiplication::App::Problems::Configuration::LevelDescriptor;

struct ParseCase {
    const char* text;
    int a;
    int b;
    // Whether an exclamation mark follows the operands, which Parse reports as a fixed position.
    bool fixed;
};

class PredefinedProblemParse : public testing::TestWithParam<ParseCase> {};

TEST_P(PredefinedProblemParse, ReadsTheFirstMatch) {
    const auto& c = GetParam();
    // The second argument is no part of the text; it is passed through and comes back as
    // Required().
    const auto problem = PredefinedProblem::Parse(c.text, true);
    EXPECT_EQ(problem.Multiplier1(), c.a);
    EXPECT_EQ(problem.Multiplier2(), c.b);
    EXPECT_EQ(problem.FixedPosition(), c.fixed);
    EXPECT_TRUE(problem.Required());
}

// Spaces around the x and before the mark are allowed, and a capital X works too. Anything outside
// the match is ignored: "a3x4!b" gives a fixed 3x4. In "x 5x6x7" the leading x has no number
// before it, so the match starts at 5 and ends after 6.
INSTANTIATE_TEST_SUITE_P(Table, PredefinedProblemParse,
                         testing::Values(ParseCase{"7x8", 7, 8, false}, ParseCase{"7 x 8 !", 7, 8, true},
                                         ParseCase{"12X3", 12, 3, false}, ParseCase{"a3x4!b", 3, 4, true},
                                         ParseCase{"0x0", 0, 0, false}, ParseCase{"x 5x6x7", 5, 6, false}));

TEST(PredefinedProblem, ATextWithoutTheTaskFailsQuotingTheText) {
    // A tab is not accepted where a space would be, so "3\tx4" fails while "7 x 8 !" parses.
    for (const char* text : {"3*4", "", "x4", "3x", "3\tx4"}) {
        try {
            (void)PredefinedProblem::Parse(text, false);
            ADD_FAILURE() << text;
        } catch (const Engine::FormatException& error) {
            // The text is expected between single quotes, so an author can find the faulty entry
            // in a resource.
            EXPECT_NE(std::string(error.what()).find(std::string("'") + text + "'"), std::string::npos) << error.what();
        }
    }
    // The first number does not fit a 32-bit int; this has to surface as the same exception as any
    // other bad text.
    EXPECT_THROW((void)PredefinedProblem::Parse("99999999999x2", false), Engine::FormatException);
}

TEST(PredefinedProblem, OperandsOutsideTheTablesAndEndlessDigitsAreRefused) {
    // Operands are read to their last digit before the limit of 12 applies: "0x100!" is refused,
    // not shortened to 0x10.
    for (const std::string text : {"13x2", "2x55", "0x100!"})
        EXPECT_THROW((void)PredefinedProblem::Parse(text, false), Engine::FormatException) << text;
    // A text a fuzzer found: a very long run of digits once exhausted the stack.
    const std::string digits(20'000, '7');
    EXPECT_THROW((void)PredefinedProblem::Parse(digits, false), Engine::FormatException);
    EXPECT_THROW((void)PredefinedProblem::Parse(digits + "x" + digits, false), Engine::FormatException);
    // A long digit run does not stop the search when no x follows it: the match is found behind
    // the letter. With an x directly after the run, as in the line above, the run is an operand
    // and is refused.
    EXPECT_EQ(PredefinedProblem::Parse(digits + "a12x12", false), PredefinedProblem(12, 12, false, false));
}

// The flag applies to the whole list, while the fixed position is read from each text. The
// constructor takes required before fixed, so "4x5!" equals (4, 5, false, true).
TEST(PredefinedProblem, ParseFromKeepsOrderAndFlag) {
    EXPECT_TRUE(PredefinedProblem::ParseFrom({}, true).empty());
    const auto problems = PredefinedProblem::ParseFrom({"2x3", "4x5!"}, false);
    // Fatal on purpose, since the lines below index into the list.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], PredefinedProblem(2, 3, false, false));
    EXPECT_EQ(problems[1], PredefinedProblem(4, 5, false, true));
    EXPECT_EQ(problems[1].ToString(), "4x5");
}

TEST(LevelDescriptor, ParseAcceptsAnyOneSeparator) {
    // The words before the first number are skipped, so "level 2.3" is as good as "2.3".
    for (const char* text : {"2.3", "2-3", "2/3", "level 2.3"}) EXPECT_EQ(LevelDescriptor::Parse(text), LevelDescriptor(2, 3)) << text;
    const auto descriptor = LevelDescriptor::Parse("10.12");
    EXPECT_EQ(descriptor, LevelDescriptor(10, 12));
    // The results fit section times 100 plus level: 10 and 12 give 1012, 2 and 3 give 203.
    EXPECT_EQ(descriptor.AsSingleDigitNumber(), 1012);
    EXPECT_EQ(descriptor.ToString(), "10.12");
    EXPECT_EQ(LevelDescriptor(2, 3).AsSingleDigitNumber(), 203);
    EXPECT_NE(LevelDescriptor(2, 3), LevelDescriptor(3, 2));
}

TEST(LevelDescriptor, DigitsOnlyIdsSplitLikeTheWrittenPattern) {
    // Any one character separates, a digit too: the section keeps all it can.
    EXPECT_EQ(LevelDescriptor::Parse("123"), LevelDescriptor(1, 3));
    EXPECT_EQ(LevelDescriptor::Parse("12345"), LevelDescriptor(123, 5));
    // Two digits are too few, as section, separator and level need a character each. A line break
    // is the one character shown here that does not separate.
    EXPECT_THROW((void)LevelDescriptor::Parse("12"), Engine::FormatException);
    EXPECT_THROW((void)LevelDescriptor::Parse("2\n3"), Engine::FormatException);
    EXPECT_THROW((void)LevelDescriptor::Parse(std::string(20'000, '1')), Engine::FormatException);
}

TEST(LevelDescriptor, AnIdWithoutTwoNumbersFailsQuotingIt) {
    for (const char* text : {"", "2", "two.three", "2."}) {
        try {
            (void)LevelDescriptor::Parse(text);
            ADD_FAILURE() << text;
        } catch (const Engine::FormatException& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("'") + text + "'"), std::string::npos);
        }
    }
}

TEST(LevelDescriptor, EqualDescriptorsHashEquallyAsKeys) {
    std::unordered_map<LevelDescriptor, int> map;
    map[LevelDescriptor(2, 3)] = 1;
    // A parsed key must find the entry made with the constructed one, which raises its value from
    // 1 to 2. If hash or equality disagreed, a third entry would appear.
    map[LevelDescriptor::Parse("2.3")] += 1;
    map[LevelDescriptor(3, 2)] = 5;
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map[LevelDescriptor(2, 3)], 2);
}

} // namespace
} // namespace Hollowpine::Tests
