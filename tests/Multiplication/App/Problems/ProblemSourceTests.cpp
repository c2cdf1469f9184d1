/*
 * Checks what a list of tasks does when answers come in. With the updating source an answer is
 * passed on to the statistics, and a wrong one also overwrites the task two places on with a copy
 * marked as a quick repeat, unless that place is missing or holds a required task. The other
 * source leaves its list alone. Each test compares the list after the answer with a fresh or saved
 * one, and reads the fake statistics to see what was recorded.
 */
#include "Multiplication/App/Problems/ProblemSource.h"
#include "tests/Multiplication/App/Problems/FakeStatistics.h"

#include "Engine/Core/Exceptions.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;

// Gives 2x3, 3x4 and so on up to 9x10. No fact occurs twice, so a task can be traced back to
// exactly one place, which the position checks rely on.
std::vector<MultiplicationProblem> EightTasks() {
    std::vector<MultiplicationProblem> problems;
    for (int i = 2; i <= 9; ++i) problems.emplace_back(i, i + 1, InputType::Choice);
    return problems;
}

struct QuickRepeatCase {
    int answeredIndex;
    int plantedIndex; // -1: nothing planted
};

class QuickRepeat : public testing::TestWithParam<QuickRepeatCase> {};

// The planted task replaces the one at its place and the list does not grow: after a wrong 2x3 at
// index 0, index 2 holds the repeat instead of 4x5, and 5x6 is still at index 3.
TEST_P(QuickRepeat, IsPlantedTwoPlacesOnUnlessPastTheEnd) {
    auto statistics = std::make_shared<FakeStatistics>();
    UpdateStatisticsProblemSource source(statistics, EightTasks());
    const auto original = EightTasks();
    // A copy and not a reference, because the call below changes the list the task was read from.
    const MultiplicationProblem answered = source.Problems()[static_cast<std::size_t>(GetParam().answeredIndex)];
    source.OnProblemResolvedIncorrectly(answered);

    for (int i = 0; i < 8; ++i) {
        const auto& problem = source.Problems()[static_cast<std::size_t>(i)];
        if (i == GetParam().plantedIndex) {
            EXPECT_EQ(problem, MultiplicationProblem(answered.Multiplier1(), answered.Multiplier2(), InputType::Choice,
                                                     ProblemSourceType::QuickRepeat));
        } else {
            // The comparison includes the source type, so a repeat planted at a wrong place would
            // show up here.
            EXPECT_EQ(problem, original[static_cast<std::size_t>(i)]) << i;
        }
    }
    // Recorded for each row of the table, also for those where nothing is planted.
    EXPECT_EQ(statistics->incorrect,
              (std::vector<std::pair<int, int>>{{answered.Multiplier1(), answered.Multiplier2()}}));
}

// Index 5 is the last one with room, as its repeat lands on index 7, the end of the list. Index 6
// would need an index 8, which eight tasks do not have.
INSTANTIATE_TEST_SUITE_P(Table, QuickRepeat,
                         testing::Values(QuickRepeatCase{0, 2}, QuickRepeatCase{1, 3}, QuickRepeatCase{5, 7},
                                         QuickRepeatCase{6, -1}, QuickRepeatCase{7, -1}));

TEST(UpdateStatisticsProblemSource, AQuickRepeatRecordsAndPlantsNothing) {
    auto statistics = std::make_shared<FakeStatistics>();
    UpdateStatisticsProblemSource source(statistics, EightTasks());
    // The task at index 1 is answered wrongly, so its repeat is at index 3 and can be answered in
    // turn.
    source.OnProblemResolvedIncorrectly(source.Problems()[1]);
    const MultiplicationProblem repeat = source.Problems()[3];
    ASSERT_EQ(repeat.SourceType(), ProblemSourceType::QuickRepeat);
    // Saved after the first planting, so the comparison shows only what answering the repeat does.
    // A chain of repeats would have changed index 5.
    const auto before = source.Problems();
    source.OnProblemResolvedIncorrectly(repeat);
    source.OnProblemResolvedCorrectly(repeat);
    EXPECT_EQ(source.Problems(), before);
    // The single entry is from the original task; neither answer to the repeat reaches the
    // statistics.
    EXPECT_EQ(statistics->incorrect.size(), 1u);
    EXPECT_TRUE(statistics->correct.empty());
}

TEST(UpdateStatisticsProblemSource, ACorrectAnswerIsRecordedWithItsOperandsInOrder) {
    auto statistics = std::make_shared<FakeStatistics>();
    UpdateStatisticsProblemSource source(statistics, EightTasks());
    source.OnProblemResolvedCorrectly(source.Problems()[0]);
    EXPECT_EQ(statistics->correct, (std::vector<std::pair<int, int>>{{2, 3}}));
    // A correct answer plants nothing, so the list still equals a newly built one.
    EXPECT_EQ(source.Problems(), EightTasks());
}

TEST(UpdateStatisticsProblemSource, ATwiceListedFactCountsFromItsFirstPlace) {
    auto statistics = std::make_shared<FakeStatistics>();
    auto problems = EightTasks();
    // Index 0 and index 4 now hold equal tasks, and the source is told only the task, not its
    // place. It finds index 0 first, so the repeat goes to index 2 and index 6 stays generic,
    // although index 4 was the one answered.
    problems[4] = problems[0];
    UpdateStatisticsProblemSource source(statistics, problems);
    source.OnProblemResolvedIncorrectly(source.Problems()[4]);
    EXPECT_EQ(source.Problems()[2].SourceType(), ProblemSourceType::QuickRepeat);
    EXPECT_EQ(source.Problems()[2].Multiplier1(), 2);
    EXPECT_EQ(source.Problems()[6].SourceType(), ProblemSourceType::Generic);
}

TEST(UpdateStatisticsProblemSource, ARequiredTaskIsNotDisplaced) {
    auto statistics = std::make_shared<FakeStatistics>();
    auto problems = EightTasks();
    // Stands exactly where the repeat of index 0 would go. The repeat is then dropped, not moved
    // to a later place, as the unchanged list shows.
    problems[2] = MultiplicationProblem(6, 6, InputType::Choice, ProblemSourceType::Required);
    UpdateStatisticsProblemSource source(statistics, problems);
    source.OnProblemResolvedIncorrectly(source.Problems()[0]);
    EXPECT_EQ(source.Problems(), problems);
    EXPECT_EQ(statistics->incorrect.size(), 1u) << "the answer is still recorded";
}

TEST(UpdateStatisticsProblemSource, ATaskNotInTheListPlantsNothing) {
    auto statistics = std::make_shared<FakeStatistics>();
    UpdateStatisticsProblemSource source(statistics, EightTasks());
    // 12x12 is not among the eight tasks, so there is no place to count from; the answer is
    // recorded all the same.
    source.OnProblemResolvedIncorrectly(MultiplicationProblem(12, 12, InputType::Choice));
    EXPECT_EQ(source.Problems(), EightTasks());
    EXPECT_EQ(statistics->incorrect.size(), 1u);
}

TEST(UpdateStatisticsProblemSource, TheSignAndInputTypeAreKeptInTheCopy) {
    auto statistics = std::make_shared<FakeStatistics>();
    std::vector<MultiplicationProblem> problems(4, MultiplicationProblem(1, 1, InputType::Input));
    // The sign needs its own check because equality ignores it: a copy that fell back to
    // multiplication would still compare equal. The input type is a keypad one to differ from the
    // choice tasks used elsewhere.
    problems[0] = MultiplicationProblem(7, 3, InputType::Input, ProblemSourceType::Generic, "+");
    UpdateStatisticsProblemSource source(statistics, problems);
    source.OnProblemResolvedIncorrectly(problems[0]);
    EXPECT_EQ(source.Problems()[2].OperationSign(), "+");
    EXPECT_EQ(source.Problems()[2].InputType(), InputType::Input);
}

// The source without statistics takes only the tasks, while the updating one refuses a null
// pointer in its constructor, before any answer can arrive, and names the argument in the
// exception.
TEST(ProblemSources, DonotUpdateStatisticsIgnoresAnswersAndMissingStatisticsAreRefused) {
    DonotUpdateStatisticsProblemSource source(EightTasks());
    source.OnProblemResolvedIncorrectly(source.Problems()[0]);
    EXPECT_EQ(source.Problems(), EightTasks());
    try {
        UpdateStatisticsProblemSource refused(nullptr, EightTasks());
        FAIL();
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "statistics");
    }
}

} // namespace
} // namespace Hollowpine::Tests
