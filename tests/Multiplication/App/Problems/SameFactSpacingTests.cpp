/*
 * Tests how tasks are reordered so that neighbours do not ask the same fact, and the comparison
 * that decides when two tasks do. Tasks and Text convert between a short line of text and a task
 * list, so a table row shows the order before and after a call to SpaceOutSameFacts, which works
 * on the list in place. Further tests look at what the text leaves out, such as source type and
 * sign.
 */
#include "Multiplication/App/Problems/Generators/SameFactSpacing.h"

#include <gtest/gtest.h>
#include <sstream>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;
using namespace Multiplication::App::Problems::Generators;

// "3x4 4x3 5x6" as tasks, and back.
std::vector<MultiplicationProblem> Tasks(const std::string& text) {
    std::vector<MultiplicationProblem> problems;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        // A word needs a number on both sides of the x; std::stoi throws when it finds no number
        // to read.
        const auto x = word.find('x');
        problems.emplace_back(std::stoi(word.substr(0, x)), std::stoi(word.substr(x + 1)), InputType::Choice);
    }
    return problems;
}

// Keeps the multipliers in their order, so 3x4 and 4x3 stay distinguishable and a result shows
// which of them moved. An empty list gives an empty text, which the NoTasks case relies on.
std::string Text(const std::vector<MultiplicationProblem>& problems) {
    std::string text;
    for (const auto& problem : problems)
        text += (text.empty() ? "" : " ") + std::to_string(problem.Multiplier1()) + "x" +
                std::to_string(problem.Multiplier2());
    return text;
}

struct SpacingCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the table.
    const char* name;
    const char* drawn;
    // The number of leading tasks that must not move. They still count as neighbours: with "2x1
    // 1x2 3x4 5x6" and 1, the kept 2x1 forces 3x4 to come before 1x2.
    std::size_t keptInPlace;
    const char* asked;
};

class SpaceOutSameFactsCase : public testing::TestWithParam<SpacingCase> {};

TEST_P(SpaceOutSameFactsCase, AsksTheTasksInThisOrder) {
    auto problems = Tasks(GetParam().drawn);
    SpaceOutSameFacts(problems, GetParam().keptInPlace);
    EXPECT_EQ(Text(problems), GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SpaceOutSameFactsCase,
    testing::Values(SpacingCase{"AnOrderWithoutNeighboursStays", "2x3 4x5 2x3 6x7 4x5", 0, "2x3 4x5 2x3 6x7 4x5"},
                    SpacingCase{"ATurnedFactIsTheSameFact", "3x4 4x3 5x6", 0, "3x4 5x6 4x3"},
                    SpacingCase{"TheNextDifferentTaskMovesUp", "2x2 2x2 3x3 3x3", 0, "2x2 3x3 2x2 3x3"},
                    // Taking 2x3 first would leave the two 4x5 side by side.
                    SpacingCase{"LooksAheadBeforeTakingATask", "2x3 4x5 5x4", 0, "4x5 2x3 5x4"},
                    SpacingCase{"TheFirstMovedTaskDiffersFromTheLastKept", "2x1 1x2 3x4 5x6", 1, "2x1 3x4 1x2 5x6"},
                    SpacingCase{"KeptTasksStayEvenWhenTheyRepeat", "2x3 3x2 4x5 5x4", 2, "2x3 3x2 4x5 5x4"},
                    SpacingCase{"KeepingEverythingChangesNothing", "7x8 8x7", 2, "7x8 8x7"},
                    SpacingCase{"OneFactOnlyKeepsItsOrder", "7x8 8x7 7x8", 0, "7x8 8x7 7x8"},
                    // Four of five places for one fact: the other one still comes between two of them.
                    SpacingCase{"TooManyOfOneFactStillSpaceWhatTheyCan", "7x8 7x8 7x8 7x8 9x9", 0,
                                "7x8 9x9 7x8 7x8 7x8"},
                    SpacingCase{"NoTasks", "", 0, ""}),
    [](const testing::TestParamInfo<SpacingCase>& info) { return std::string(info.param.name); });

TEST(SpaceOutSameFacts, KeepsEachTaskAsItWasDrawn) {
    // The first task differs from the others in source type and sign, so a version that rebuilt
    // tasks from their multipliers alone would lose those values. Leaving out the second argument
    // keeps no task in place.
    std::vector<MultiplicationProblem> problems{
        MultiplicationProblem(3, 4, InputType::Input, ProblemSourceType::Required, "+"),
        MultiplicationProblem(4, 3, InputType::Input),
        MultiplicationProblem(5, 6, InputType::Input),
    };
    SpaceOutSameFacts(problems);
    ASSERT_EQ(Text(problems), "3x4 5x6 4x3");
    EXPECT_EQ(problems[0].SourceType(), ProblemSourceType::Required);
    EXPECT_EQ(problems[0].OperationSign(), "+");
    EXPECT_EQ(problems[2].InputType(), InputType::Input);
}

TEST(AskSameFact, TurnedOperandsAskTheSameFact) {
    // The input types differ as well, which shows that only the multipliers decide.
    EXPECT_TRUE(
        AskSameFact(MultiplicationProblem(3, 4, InputType::Choice), MultiplicationProblem(4, 3, InputType::Input)));
    EXPECT_TRUE(
        AskSameFact(MultiplicationProblem(6, 6, InputType::Choice), MultiplicationProblem(6, 6, InputType::Choice)));
    // Both products are 12, yet the smaller and larger multipliers differ, so the facts do too.
    EXPECT_FALSE(
        AskSameFact(MultiplicationProblem(3, 4, InputType::Choice), MultiplicationProblem(2, 6, InputType::Choice)))
        << "the same product is another fact";
    EXPECT_FALSE(
        AskSameFact(MultiplicationProblem(3, 4, InputType::Choice), MultiplicationProblem(3, 5, InputType::Choice)));
}

} // namespace
} // namespace Hollowpine::Tests
