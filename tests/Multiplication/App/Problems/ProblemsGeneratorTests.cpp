/*
 * Tests the three task generators by their results over many runs, or with scripted draws where
 * the outcome must be exact. Small builders turn texts or rows into an action, whose address goes
 * to a generator; Generate gives the tasks, while several repeat tests call Select to see the
 * facts in the order the steps took them. Facts are compared as ordered pairs where turning
 * matters, and through std::minmax where 3 × 4 and 4 × 3 count as one. A scripted randomizer is
 * not handed to the generator, so it must exist before Generate runs.
 */
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Random.h"
#include "Multiplication/App/Problems/Configuration/JSON/ActionConfiguration.h"
#include "Multiplication/App/Problems/Generators/CustomModeProblemsGenerator.h"
#include "Multiplication/App/Problems/Generators/PredefinedProblemsGenerator.h"
#include "Multiplication/App/Problems/Generators/RepeatAllProblemsGenerator.h"
#include "tests/Infrastructure/Random/ScriptedRandomizer.h"
#include "tests/Multiplication/App/Problems/FakeStatistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;
using namespace Multiplication::App::Problems::Generators;
using Multiplication::App::Problems::Configuration::Json::ActionConfiguration;
using Multiplication::App::Problems::Configuration::Json::CustomModeActionConfiguration;

using Fact = std::pair<int, int>;

// Puts the smaller multiplier first, so 7x6 and 6x7 both become {6, 7} and fall together in the
// set; callers compare the set's size with the number of tasks to find repeats. The pair of
// references from std::minmax is copied into a Fact within the same statement. Kept in an auto
// variable, it could outlive the values it refers to.
std::set<Fact> Unordered(const std::vector<MultiplicationProblem>& problems, std::size_t from = 0) {
    std::set<Fact> facts;
    for (std::size_t i = from; i < problems.size(); ++i)
        facts.insert(std::minmax(problems[i].Multiplier1(), problems[i].Multiplier2()));
    return facts;
}

// The inputType and problem texts stay unparsed here, so a wrong text shows up only when the
// action is used. The caller must keep the returned action alive for as long as a generator points
// to it.
ActionConfiguration Action(std::string inputType, std::vector<std::string> required, std::vector<std::string> problems) {
    ActionConfiguration action;
    action.inputType = std::move(inputType);
    action.requiredProblems = std::move(required);
    action.problems = std::move(problems);
    action.location = "test action";
    return action;
}

// These texts and the facts below must be changed together. No two texts ask the same fact, and
// there are more of them than the six or four places left for optional tasks, so a draw has to
// leave some out.
const std::vector<std::string> optionalTexts{"6x7", "8x9", "3x3", "5x5", "6x6", "7x7", "8x8", "9x9"};
// The smaller multiplier comes first in each pair because that is the form Unordered looks up.
const std::set<Fact> optionalFacts{{6, 7}, {8, 9}, {3, 3}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}};

// The count is the length of the whole list, the two fixed tasks included.
struct FixedCase {
    const char* inputType;
    std::size_t count;
};

class PredefinedWithFixedRequired : public testing::TestWithParam<FixedCase> {};

TEST_P(PredefinedWithFixedRequired, AsksTheFixedOnesFirstThenShuffledOptionalOnes) {
    Engine::Random::InitState(1);
    const auto action = Action(GetParam().inputType, {"2x3!", "4x5!"}, optionalTexts);
    for (int run = 0; run < 20; ++run) {
        const auto problems = PredefinedProblemsGenerator(&action).Generate();
        ASSERT_EQ(problems.size(), GetParam().count);
        EXPECT_EQ(problems[0], MultiplicationProblem(2, 3, action.InputType()));
        EXPECT_EQ(problems[1], MultiplicationProblem(4, 5, action.InputType()));
        // Starting at index 2 skips the fixed tasks. For Choice, 8 - 2 = 6 different facts must
        // remain; a repeated fact, even a turned one, would make the set smaller.
        const auto rest = Unordered(problems, 2);
        EXPECT_EQ(rest.size(), GetParam().count - 2) << "no optional task twice";
        for (const auto& fact : rest) EXPECT_TRUE(optionalFacts.contains(fact));
        for (const auto& problem : problems) {
            EXPECT_EQ(problem.SourceType(), ProblemSourceType::Generic);
            EXPECT_EQ(problem.OperationSign(), MultiplicationProblem::MultiplicationSign);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PredefinedWithFixedRequired,
                         testing::Values(FixedCase{"Choice", 8}, FixedCase{"Input", 6}));

TEST(PredefinedProblemsGenerator, UnmarkedRequiredTasksLandAtRandomPlaces) {
    Engine::Random::InitState(2);
    const auto action = Action("Choice", {"2x3", "4x5"}, optionalTexts);
    // Two required and six optional tasks fill the eight places. Over 40 runs 2x3 has to appear at
    // more than three different indexes, which a task tied to one place could not do.
    std::set<std::size_t> places;
    for (int run = 0; run < 40; ++run) {
        const auto problems = PredefinedProblemsGenerator(&action).Generate();
        ASSERT_EQ(problems.size(), 8u);
        const auto found = std::ranges::find(problems, MultiplicationProblem(2, 3, InputType::Choice));
        ASSERT_NE(found, problems.end()) << "a required task is never turned around";
        EXPECT_NE(std::ranges::find(problems, MultiplicationProblem(4, 5, InputType::Choice)), problems.end());
        places.insert(static_cast<std::size_t>(found - problems.begin()));
    }
    EXPECT_GT(places.size(), 3u);
}

TEST(PredefinedProblemsGenerator, OptionalTasksAreTurnedOnTheDrawButRequiredOnesNever) {
    // The draws are recorded on this object although the generator never receives it, so it has to
    // be created before the first Generate call.
    ScriptedRandomizer randomizer({}, false);
    // A drawn 1 turns an optional task: 2x9 becomes 9x2 and 5x6 becomes 6x5, while the required
    // 3x4 stays. Eight values are queued but only two are used, so choosing and shuffling add no
    // recorded draws. The order is therefore not scripted, and the tasks are looked up by value
    // instead of by index.
    for (int i = 0; i < 8; ++i) randomizer.Push(1);
    const auto action = Action("Input", {"3x4"}, {"2x9", "5x6"});
    const auto problems = PredefinedProblemsGenerator(&action).Generate();
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(std::ranges::find(problems, MultiplicationProblem(3, 4, InputType::Input)), problems.end());
    EXPECT_NE(std::ranges::find(problems, MultiplicationProblem(9, 2, InputType::Input)), problems.end());
    EXPECT_NE(std::ranges::find(problems, MultiplicationProblem(6, 5, InputType::Input)), problems.end());
    EXPECT_EQ(randomizer.Calls().size(), 2u) << "one draw per optional task";
}

TEST(PredefinedProblemsGenerator, MoreRequiredThanTheCountAreAllAskedWithoutOptionalOnes) {
    // An Input list normally has six tasks, as in the table above. Seven required ones exceed
    // that, so the list grows to seven instead of dropping one, and no place is left for 9x9.
    const auto action = Action("Input", {"1x2", "2x2", "3x2", "4x2", "5x2", "6x2", "7x2"}, {"9x9"});
    const auto problems = PredefinedProblemsGenerator(&action).Generate();
    EXPECT_EQ(problems.size(), 7u);
    EXPECT_FALSE(Unordered(problems).contains(Fact{9, 9}));
}

TEST(PredefinedProblemsGenerator, AMarkInTheOptionalListIsIgnored) {
    Engine::Random::InitState(4);
    const auto action = Action("Choice", {}, {"2x3!", "4x5", "6x7"});
    // Collects the fact asked first in each run, with turned forms merged. If the mark fixed 2x3
    // in front, the set would hold one fact; all three must come first at some time in the 30
    // runs.
    std::set<Fact> first;
    for (int run = 0; run < 30; ++run) {
        const auto problems = PredefinedProblemsGenerator(&action).Generate();
        ASSERT_EQ(problems.size(), 3u) << "too few optional tasks make a shorter list";
        first.insert(std::minmax(problems[0].Multiplier1(), problems[0].Multiplier2()));
    }
    EXPECT_EQ(first.size(), 3u);
}

// Whether some neighbours ask the same fact (3 × 4 then 4 × 3 counts).
bool HasSameFactInARow(const std::vector<MultiplicationProblem>& problems) {
    // Starting at 1 gives each task a predecessor, so an empty list or a single task has no
    // neighbours and yields false.
    for (std::size_t i = 1; i < problems.size(); ++i)
        if (std::minmax(problems[i - 1].Multiplier1(), problems[i - 1].Multiplier2()) ==
            std::minmax(problems[i].Multiplier1(), problems[i].Multiplier2()))
            return true;
    return false;
}

TEST(PredefinedProblemsGenerator, AFactRequiredBothWaysRoundIsNeverAskedTwiceInARow) {
    Engine::Random::InitState(5);
    // Six required tasks leave two of the eight places for the three optional ones. The required
    // ones form three facts, each in both orders, which makes neighbours asking the same fact
    // likely without spacing.
    const auto action = Action("Choice", {"2x3!", "3x2", "4x5", "5x4", "6x7", "7x6"}, {"8x9", "3x3", "5x5"});
    std::set<std::size_t> turnedPlaces;
    for (int run = 0; run < 200; ++run) {
        const auto problems = PredefinedProblemsGenerator(&action).Generate();
        ASSERT_EQ(problems.size(), 8u);
        EXPECT_EQ(problems[0], MultiplicationProblem(2, 3, InputType::Choice));
        ASSERT_FALSE(HasSameFactInARow(problems)) << "run " << run;
        // The fixed 2x3 is missing from this list because it has already been matched at index 0.
        // Comparing with the written order also shows that spacing moves tasks without turning
        // them.
        for (const auto& [a, b] : {Fact{3, 2}, Fact{4, 5}, Fact{5, 4}, Fact{6, 7}, Fact{7, 6}})
            EXPECT_NE(std::ranges::find(problems, MultiplicationProblem(a, b, InputType::Choice)), problems.end())
                << "each required task as written";
        turnedPlaces.insert(static_cast<std::size_t>(
            std::ranges::find(problems, MultiplicationProblem(3, 2, InputType::Choice)) - problems.begin()));
    }
    EXPECT_FALSE(turnedPlaces.contains(1)) << "right after its fixed turned form";
    // With index 0 fixed and index 1 ruled out, 3x2 can stand at indexes 2 to 7. At least five of
    // these six have to occur.
    EXPECT_GT(turnedPlaces.size(), 4u) << "the rest is still shuffled";
}

TEST(ProblemsGenerators, MissingArgumentsAreRefusedByName) {
    const auto action = Action("Choice", {}, {});
    FakeStatistics statistics;
    // Returns the parameter name carried by the exception, or "none" when nothing is thrown, so a
    // missing check fails the comparison with a readable value. Both return statements must deduce
    // the same type, hence the explicit std::string. Other exception types pass through and fail
    // the test.
    const auto paramOf = [](const auto& construct) {
        try {
            construct();
        } catch (const Engine::ArgumentNullException& error) {
            return error.ParamName();
        }
        return std::string("none");
    };
    // The lambdas only construct a generator, so the refusal has to come from the constructor and
    // not from a later Generate.
    EXPECT_EQ(paramOf([] { PredefinedProblemsGenerator(nullptr); }), "actionConfiguration");
    EXPECT_EQ(paramOf([&] { RepeatAllProblemsGenerator(nullptr, &statistics); }), "actionConfiguration");
    EXPECT_EQ(paramOf([&] { RepeatAllProblemsGenerator(&action, nullptr); }), "statistics");
}

// Repeat generation.

ActionConfiguration Repeat(std::vector<int> rows, bool withoutEasy = false, std::string inputType = "Choice") {
    // The problem lists stay empty, so the rows alone decide what can be asked. The flag is stored
    // as the number 1 or 0.
    ActionConfiguration action = Action(std::move(inputType), {}, {});
    action.repeatAll = std::move(rows);
    action.withoutEasyMultipliers = withoutEasy ? 1 : 0;
    return action;
}

// A fact belongs to a row when either multiplier equals it: 7 × 3 and 3 × 7 are both in row 7.
bool InRows(const AnswerHistoryFact& fact, std::initializer_list<int> rows) {
    return std::ranges::find(rows, fact.Multiplier1) != rows.end() || std::ranges::find(rows, fact.Multiplier2) != rows.end();
}

TEST(RepeatAllProblemsGenerator, OneStudiedFactIsFollowedByANewFactOfTheRow) {
    Engine::Random::InitState(6);
    FakeStatistics statistics;
    // The third argument false records a wrong last answer. With a single studied fact, the list
    // ends after it and one new fact, far short of a full Choice list.
    statistics.Study(7, 3, false);
    const auto action = Repeat({7});
    for (int run = 0; run < 20; ++run) {
        const auto selected = RepeatAllProblemsGenerator(&action, &statistics).Select();
        ASSERT_EQ(selected.size(), 2u);
        EXPECT_EQ(Fact(selected[0].Multiplier1, selected[0].Multiplier2), Fact(7, 3)) << "chosen as last answered wrongly";
        EXPECT_FALSE(selected[1].StudiedProblem);
        EXPECT_TRUE(InRows(selected[1], {7}));
    }
}

TEST(RepeatAllProblemsGenerator, RowsNobodyStudiedStillGiveOneTask) {
    // Nothing is studied and no random state is set, so the checks below must hold for whichever
    // fact of row 2 is drawn.
    FakeStatistics statistics;
    const auto action = Repeat({2}, false, "Input");
    const auto problems = RepeatAllProblemsGenerator(&action, &statistics).Generate();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].Multiplier1() == 2 || problems[0].Multiplier2() == 2);
    EXPECT_EQ(problems[0].InputType(), InputType::Input);
}

TEST(RepeatAllProblemsGenerator, TheNewFactRespectsTheEasyMultiplierRule) {
    Engine::Random::InitState(8);
    FakeStatistics statistics;
    const auto action = Repeat({3}, true);
    for (int run = 0; run < 30; ++run) {
        const auto selected = RepeatAllProblemsGenerator(&action, &statistics).Select();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_FALSE(selected[0].HasEasyMultiplier);
    }
    // Every fact of row 0 has 0 as a multiplier and so counts as easy. With the rule on, no new
    // fact can be offered, and the result is an empty list instead of an exception.
    const auto onlyEasy = Repeat({0}, true);
    EXPECT_TRUE(RepeatAllProblemsGenerator(&onlyEasy, &statistics).Generate().empty())
        << "a row of only easy facts has nothing left to ask";
}

TEST(RepeatAllProblemsGenerator, FullHistoryGivesAFullListOfDistinctFactsOfTheRows) {
    Engine::Random::InitState(9);
    FakeStatistics statistics;
    statistics.StudyEverything();
    for (const char* inputType : {"Choice", "Input"}) {
        const auto action = Repeat({4, 6}, false, inputType);
        const auto problems = RepeatAllProblemsGenerator(&action, &statistics).Generate();
        ASSERT_EQ(problems.size(), static_cast<std::size_t>(InputTypeExtensions::NumberOfProblemsToGenerate(action.InputType())));
        // Multipliers are kept in their order here, unlike in Unordered: 4x6 and 6x4 are two
        // different entries, and a list may hold both. Only an exact repeat would make the set
        // smaller than the list.
        std::set<Fact> ordered;
        for (const auto& problem : problems) {
            ordered.emplace(problem.Multiplier1(), problem.Multiplier2());
            EXPECT_TRUE(problem.Multiplier1() == 4 || problem.Multiplier2() == 4 || problem.Multiplier1() == 6 ||
                        problem.Multiplier2() == 6);
        }
        EXPECT_EQ(ordered.size(), problems.size());
    }
}

TEST(RepeatAllProblemsGenerator, BothOrdersOfAFactAreNeverNeighbours) {
    Engine::Random::InitState(11);
    FakeStatistics statistics;
    // Only the facts of 3 and 4 with 3 and 4: each fact both ways round but 3 × 3 and 4 × 4.
    for (const Fact& fact : {Fact{3, 3}, Fact{3, 4}, Fact{4, 3}, Fact{4, 4}, Fact{3, 5}, Fact{5, 3}})
        statistics.Study(fact.first, fact.second, fact.first != 4);
    // Of the six studied facts, 4 × 3 and 4 × 4 are the ones answered wrongly, as only their first
    // multiplier is 4. Input wants as many tasks as there are studied facts, so both orders of 3 ×
    // 4 can easily land in one list.
    const auto action = Repeat({3, 4}, false, "Input");
    // Becomes true once a run asks both 3x4 and 4x3. Without it the neighbour check could pass
    // simply because no run ever needed spacing.
    bool bothOrders = false;
    for (int run = 0; run < 200; ++run) {
        const auto problems = RepeatAllProblemsGenerator(&action, &statistics).Generate();
        ASSERT_FALSE(HasSameFactInARow(problems)) << "run " << run;
        const auto asks = [&](int a, int b) {
            return std::ranges::find(problems, MultiplicationProblem(a, b, InputType::Input)) != problems.end();
        };
        bothOrders = bothOrders || (asks(3, 4) && asks(4, 3));
    }
    EXPECT_TRUE(bothOrders) << "the case the spacing is for never came up";
}

// The 23 facts of row 5 studied, none wrong: positions 0-1 come from the random
// step, 2 from the error step, 3-4 from the run step, 5 is the oldest of the rest and
// 6-8 the fewest correct answers of the rest.
TEST(RepeatAllProblemsGenerator, TheStepsTakeTheOldestAndTheLeastAnsweredFacts) {
    Engine::Random::InitState(10);
    FakeStatistics statistics;
    int n = 0;
    for (int b = 1; b <= 12; ++b) {
        for (const Fact& fact : {Fact{5, b}, Fact{b, 5}}) {
            // For b = 5 both pairs are 5 × 5, so the second one is skipped. That gives 12 × 2 - 1
            // = 23 facts and keeps n equal to the number studied.
            if (statistics.Fact(fact.first, fact.second).StudiedProblem) continue;
            ++n;
            // The formulas scatter the values without randomness, and some of them tie.
            // Multiplication and % bind before the subtraction: n = 1 gives 100 - 3 = 97, and n =
            // 18 gives 100 - 54 % 17 = 97 again, so the tie order matters too. The result is taken
            // by reference because the next lines change the stored fact.
            auto& studied = statistics.Study(fact.first, fact.second, true, 100 - n * 3 % 17);
            // The added 1 keeps the value between 1 and 36, for example 8 * 5 % 40 + 1 = 1. That
            // leaves 0 free for the special fact below.
            studied.ErrorPercentage = n * 5 % 40 + 1;
            studied.NumberOfCorrectAnswersInRow = n % 4;
            studied.NumberOfCorrectAnswers = (n * 7) % 5;
        }
    }
    // The other facts have error values of at least 1 and runs of at most 3, so 0 and 100 put 5 ×
    // 12 at the very end for both the error step and the run step.
    statistics.Fact(5, 12).ErrorPercentage = 0;
    statistics.Fact(5, 12).NumberOfCorrectAnswersInRow = 100;
    const auto action = Repeat({5});
    // Compares the multipliers in order, so 5 × 12 and 12 × 5 are different facts here.
    const auto same = [](const AnswerHistoryFact& a, const AnswerHistoryFact& b) {
        return a.Multiplier1 == b.Multiplier1 && a.Multiplier2 == b.Multiplier2;
    };
    for (int run = 0; run < 30; ++run) {
        // Select gives nine facts although a Choice list asks eight, so the order of the steps can
        // be read in full only here. The random step changes what is left for the later ones,
        // which is why the expected facts are worked out again in every run.
        const auto selected = RepeatAllProblemsGenerator(&action, &statistics).Select();
        ASSERT_EQ(selected.size(), 9u);
        // Looks only at the first upTo positions. Passing 5 rebuilds what the oldest step could
        // still choose from, and passing 6 what was left after it.
        const auto taken = [&](std::size_t upTo, const AnswerHistoryFact& fact) {
            for (std::size_t i = 0; i < upTo; ++i)
                if (same(selected[i], fact)) return true;
            return false;
        };
        // The oldest among facts not yet taken.
        const auto history = statistics.History();
        // Points into the local history list, so that list has to live until the comparison below.
        const AnswerHistoryFact* oldest = nullptr;
        for (const auto& fact : history) {
            if (!fact.StudiedProblem || taken(5, fact)) continue;
            // The strict comparison keeps the first of several equal dates, which is the tie rule
            // expected from the generator.
            if (oldest == nullptr || fact.LastAnswerDate < oldest->LastAnswerDate) oldest = &fact;
        }
        ASSERT_NE(oldest, nullptr);
        EXPECT_TRUE(same(selected[5], *oldest));
        // The three with the fewest correct answers among the rest, ties in history order.
        std::vector<AnswerHistoryFact> rest;
        for (const auto& fact : history)
            if (fact.StudiedProblem && !taken(6, fact)) rest.push_back(fact);
        // The values run only from 0 to 4 over many facts, so ties are certain. A plain sort could
        // reorder them and expect different facts from run to run.
        std::ranges::stable_sort(rest, {}, &AnswerHistoryFact::NumberOfCorrectAnswers);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(same(selected[6 + i], rest[i]));
        // 5 × 12 is last by errors and by run, so only the random or the oldest step takes it.
        for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(same(selected[i], statistics.Fact(5, 12)));
    }
}

TEST(RepeatAllProblemsGenerator, EqualDatesTakeTheFirstInHistoryOrder) {
    Engine::Random::InitState(12);
    FakeStatistics statistics;
    // All dates are equal, so age cannot decide at index 5. Only facts with 8 as the second
    // multiplier are studied, which lets the first multiplier alone identify a fact below.
    for (int a = 0; a <= 12; ++a) statistics.Study(a, 8, true, 0);
    const auto action = Repeat({8});
    const auto selected = RepeatAllProblemsGenerator(&action, &statistics).Select();
    ASSERT_GE(selected.size(), 6u);
    // Finds the smallest first multiplier missing from positions 0 to 4. If those hold 0, 1, 2, 4
    // and 9, the result is 3 and 3 × 8 has to follow at index 5. The value -1 means none found yet
    // and also ends the loop once it is replaced.
    int firstFree = -1;
    for (int a = 0; a <= 12 && firstFree < 0; ++a) {
        bool isTaken = false;
        for (std::size_t i = 0; i < 5; ++i) isTaken = isTaken || selected[i].Multiplier1 == a;
        if (!isTaken) firstFree = a;
    }
    EXPECT_EQ(selected[5].Multiplier1, firstFree);
}

TEST(RepeatAllProblemsGenerator, WrongFactsComeFirstAndEasyFactsOnlyFromTheFirstSteps) {
    Engine::Random::InitState(13);
    FakeStatistics statistics;
    statistics.Study(3, 4, false);
    statistics.Study(3, 5, false);
    for (int b : {6, 7}) statistics.Study(3, b);
    // Six of the ten studied facts have a multiplier of 0, 1 or 10. Without the rule they may fill
    // the list, so the plain action below reaches all eight tasks.
    for (const Fact& easy : {Fact{3, 10}, Fact{3, 1}, Fact{0, 3}, Fact{1, 3}, Fact{10, 3}, Fact{3, 0}})
        statistics.Study(easy.first, easy.second);
    const auto plain = Repeat({3});
    EXPECT_EQ(RepeatAllProblemsGenerator(&plain, &statistics).Generate().size(), 8u);
    const auto withoutEasy = Repeat({3}, true);
    for (int run = 0; run < 30; ++run) {
        const auto selected = RepeatAllProblemsGenerator(&withoutEasy, &statistics).Select();
        ASSERT_GE(selected.size(), 4u);
        // The two wrong facts may come in either order, so they are compared as a set.
        EXPECT_EQ(std::set<int>({selected[0].Multiplier2, selected[1].Multiplier2}), std::set<int>({4, 5}));
        std::size_t easy = 0;
        for (std::size_t i = 0; i < selected.size(); ++i) {
            if (!selected[i].HasEasyMultiplier) continue;
            ++easy;
            EXPECT_TRUE(i == 2 || i == 3) << "only the random step before the filter takes an easy fact";
        }
        // Every studied fact is taken before the oldest step, which then brings in one
        // fact of the row not studied yet.
        EXPECT_EQ(selected.size(), 5u + easy);
        EXPECT_EQ(std::ranges::count_if(selected, [](const AnswerHistoryFact& f) { return !f.StudiedProblem; }), 1);
    }
}

// Custom mode.

TEST(CustomModeProblemsGenerator, OneFactPerSideRepeatsAfterTheFourthDraw) {
    // No values are queued: with one operand on each side, the facts do not depend on what is
    // drawn, and only the number of draws matters.
    ScriptedRandomizer randomizer({}, false);
    const FakeCustomModeChoice choice({7}, {8}, false);
    CustomModeActionConfiguration action;
    for (const auto& [inputType, count] : {std::pair{"Choice", 8}, std::pair{"Input", 6}}) {
        action.inputType = inputType;
        const auto problems = CustomModeProblemsGenerator(&action, &choice).Generate();
        ASSERT_EQ(problems.size(), static_cast<std::size_t>(count));
        for (const auto& problem : problems) EXPECT_EQ(problem, MultiplicationProblem(7, 8, action.InputType()));
    }
    // Choice then Input: one draw pair for the first task, four for each later one.
    EXPECT_EQ(randomizer.Calls().size(), static_cast<std::size_t>((2 + 7 * 8) + (2 + 5 * 8)));
}

TEST(CustomModeProblemsGenerator, SwappingTurnsEachTaskOnItsDraw) {
    ScriptedRandomizer randomizer({}, false);
    const FakeCustomModeChoice choice({7}, {8}, true);
    CustomModeActionConfiguration action;
    action.inputType = "Input";
    // These 42 zeros feed the operand draws: one pair for the first task and four pairs for each
    // of the five later ones. The turning draws come after all of them, not between tasks, so this
    // count must match exactly or the values below reach the wrong draws.
    for (int i = 0; i < 2 + 5 * 8; ++i) randomizer.Push(0);
    for (int turn : {1, 0, 1, 1, 0, 0}) randomizer.Push(turn);
    const auto problems = CustomModeProblemsGenerator(&action, &choice).Generate();
    ASSERT_EQ(problems.size(), 6u);
    // A drawn 1 asks 8x7 and a 0 leaves 7x8, so the first multipliers follow the turns 1, 0, 1, 1,
    // 0, 0. As there is only one fact, spacing has nothing to reorder.
    const std::vector<int> firsts{8, 7, 8, 8, 7, 7};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(problems[i].Multiplier1(), firsts[i]) << i;
}

TEST(CustomModeProblemsGenerator, ARepeatIsDrawnAgain) {
    // Read in pairs, the script gives indexes (0, 0) for 1x3, then (0, 0) again, which is a
    // repeat, and then (1, 0) for 2x3, which becomes the second task.
    ScriptedRandomizer randomizer({0, 0, 0, 0, 1, 0});
    const FakeCustomModeChoice choice({1, 2}, {3}, false);
    CustomModeActionConfiguration action;
    action.inputType = "Input";
    // Queues 16 more pairs, enough for the four remaining tasks even if each uses all four tries.
    // The pairs alternate between (0, 0) and (1, 0), so 1x3 and 2x3 take turns.
    for (int i = 0; i < 4 * 4 * 2; ++i) randomizer.Push(i % 2 == 0 ? (i / 2) % 2 : 0);
    const auto problems = CustomModeProblemsGenerator(&action, &choice).Generate();
    ASSERT_EQ(problems.size(), 6u);
    EXPECT_EQ(problems[0], MultiplicationProblem(1, 3, InputType::Input));
    EXPECT_EQ(problems[1], MultiplicationProblem(2, 3, InputType::Input));
}

// Few operands repeat facts; unless one fact fills more than half of the tasks they are
// never asked back to back.
TEST(CustomModeProblemsGenerator, RepeatedFactsAreSpacedWhereTheyCanBe) {
    Engine::Random::InitState(14);
    const FakeCustomModeChoice choice({3, 4}, {3, 4, 5}, true);
    CustomModeActionConfiguration action;
    int spaceable = 0;
    for (int run = 0; run < 200; ++run) {
        const auto problems = CustomModeProblemsGenerator(&action, &choice).Generate();
        ASSERT_EQ(problems.size(), 8u);
        std::map<Fact, int> counts;
        for (const auto& problem : problems) ++counts[std::minmax(problem.Multiplier1(), problem.Multiplier2())];
        const int most = std::ranges::max(counts | std::views::values);
        // Among eight tasks, one fact can be kept apart up to four times, as in positions 0, 2, 4
        // and 6 with others between. Five or more must touch somewhere, so those runs are left
        // out.
        if (most > 4) continue;
        ++spaceable;
        ASSERT_FALSE(HasSameFactInARow(problems)) << "run " << run;
    }
    // Keeps the skip above from emptying the test: more than 150 of the 200 runs must really have
    // been checked.
    EXPECT_GT(spaceable, 150);
}

TEST(CustomModeProblemsGenerator, AnEmptyChoiceFailsThePick) {
    // Only the first operand list is empty. The expected message is that of the random pick
    // itself, so the failure comes from drawing an operand.
    const FakeCustomModeChoice choice({}, {3}, false);
    CustomModeActionConfiguration action;
    try {
        (void)CustomModeProblemsGenerator(&action, &choice).Generate();
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.BareMessage(), "Can't get random item from empty source");
    }
}

} // namespace
} // namespace Hollowpine::Tests
