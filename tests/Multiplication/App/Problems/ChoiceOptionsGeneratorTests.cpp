#include "Engine/Core/Random.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionDivisionGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsAdditionGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsWithZeroMultiplierGenerator.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"
#include "tests/Infrastructure/Random/ScriptedRandomizer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;
using namespace Multiplication::App::Problems::Generators;
using testing::UnorderedElementsAreArray;

MultiplicationProblem Problem(int a, int b, const char* sign = MultiplicationProblem::MultiplicationSign) {
    return MultiplicationProblem(a, b, InputType::Choice, ProblemSourceType::Generic, sign);
}

struct ScriptedOptionsCase {
    const char* name;
    int a;
    const char* sign;
    int b;
    std::vector<int> script;
    std::vector<int> expected;
};

class ScriptedOptions : public testing::TestWithParam<ScriptedOptionsCase> {};

TEST_P(ScriptedOptions, FollowTheDrawsAndHoldFourDistinctValues) {
    const auto& c = GetParam();
    ScriptedRandomizer randomizer(c.script);
    const auto problem = Problem(c.a, c.b, c.sign);
    const auto options = MultiplicationProblemExtensions::GetOptionsGeneratorFor(problem)->Generate(problem);
    EXPECT_THAT(options, UnorderedElementsAreArray(c.expected));
    EXPECT_TRUE(randomizer.ScriptUsedUp()) << "every scripted draw is used";
}

// Scripts: formula index (of the remaining formulas), then per near-miss attempt the
// sign index (0 is -1, 1 is +1) and the distance 1 to 5, then any random values.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptedOptions,
    testing::Values(
        // 3 × 4: formulas 16, 8, 9, 15; near miss 12 - sign × r; digits swapped 21.
        ScriptedOptionsCase{"ThreeTimesFourFirstFormula", 3, "\u00D7", 4, {0, 0, 2}, {12, 16, 14, 21}},
        ScriptedOptionsCase{"ThreeTimesFourLastFormula", 3, "\u00D7", 4, {3, 1, 5}, {12, 15, 7, 21}},
        // the near miss 16 is taken already, so a second near miss is drawn.
        ScriptedOptionsCase{"ThreeTimesFourNearMissRedrawn", 3, "\u00D7", 4, {0, 0, 4, 1, 3}, {12, 16, 9, 21}},
        // 1 × 5: the formula a2 × (a1 − 1) gives 0, which is accepted; 5 has one digit.
        ScriptedOptionsCase{"OneTimesFiveAcceptsZero", 1, "\u00D7", 5, {1, 1, 1, 60}, {5, 0, 4, 60}},
        // 1 × 1: 2 from the table, a near miss below zero is refused, then a random value.
        ScriptedOptionsCase{"OneTimesOne", 1, "\u00D7", 1, {0, 1, 3, 0, 3, 2, 1, 77}, {1, 2, 4, 77}},
        // 11 × 4 = 44 has equal digits: the fourth option is random, never an option.
        ScriptedOptionsCase{"ElevenTimesFourRandomFourth", 11, "\u00D7", 4, {0, 0, 1, 44, 48, 30}, {44, 48, 45, 30}},
        // 5 × 4 = 20: the swap gives 2.
        ScriptedOptionsCase{"FiveTimesFourSwapGivesTwo", 5, "\u00D7", 4, {2, 0, 1}, {20, 15, 21, 2}},
        // 3 + 4 = 7: the -10 formula is refused, 17 taken; one digit so a random fourth.
        ScriptedOptionsCase{"AdditionRefusesNegativeFormula", 3, "+", 4, {1, 0, 0, 2, 50}, {7, 17, 9, 50}},
        // 9 - 4 = 5 with the table built on the sum 13: 23; near miss 6; a random fourth.
        ScriptedOptionsCase{"SubtractionUsesTheSum", 9, "-", 4, {0, 0, 1, 50}, {5, 23, 6, 50}},
        // 12 : 4 = 3: formulas 4, 2, 5, 1.
        ScriptedOptionsCase{"Division", 12, ":", 4, {3, 0, 2, 8}, {3, 1, 5, 8}}),
    [](const testing::TestParamInfo<ScriptedOptionsCase>& info) { return info.param.name; });

TEST(ChoiceOptionsWithZeroMultiplierGenerator, ZeroTimesSevenOffersZeroOneSevenAndOneRandom) {
    ScriptedRandomizer randomizer({7, 9});
    const auto options = ChoiceOptionsWithZeroMultiplierGenerator().Generate(Problem(0, 7));
    EXPECT_THAT(options, UnorderedElementsAreArray({0, 1, 7, 9}));
    EXPECT_EQ(randomizer.Calls(), (std::vector<RandomCall>{{false, 2, 25}, {false, 2, 25}}));
}

TEST(ChoiceOptionsWithZeroMultiplierGenerator, ZeroTimesOneOffersZeroOneAndTwoRandom) {
    ScriptedRandomizer randomizer({3, 3, 4});
    const auto options = ChoiceOptionsWithZeroMultiplierGenerator().Generate(Problem(0, 1));
    EXPECT_THAT(options, UnorderedElementsAreArray({0, 1, 3, 4}));
}

TEST(ChoiceOptionsWithZeroMultiplierGenerator, SevenTimesZeroTakesItsFirstRandomFromTheEngine) {
    Engine::Random::InitState(3);
    ScriptedRandomizer randomizer({}, false);
    for (int i = 0; i < 24; ++i) randomizer.Push(2 + i);
    const auto options = ChoiceOptionsWithZeroMultiplierGenerator().Generate(Problem(7, 0));
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), 4u);
    EXPECT_THAT(options, testing::Contains(0));
    EXPECT_THAT(options, testing::Contains(1));
    for (const int value : options)
        if (value > 1) {
            EXPECT_TRUE(value >= 2 && value <= 24) << value;
        }
    EXPECT_LE(randomizer.Calls().size(), 2u) << "only the last option is drawn through the randomizer";
}

// Every fact of the tables, with the engine's randomness.
TEST(ChoiceOptionsGenerators, EveryFactGetsFourDistinctNonNegativeOptionsWithTheAnswer) {
    Engine::Random::InitState(11);
    for (int round = 0; round < 5; ++round) {
        for (int a = 0; a <= 12; ++a) {
            for (int b = 0; b <= 12; ++b) {
                const auto problem = Problem(a, b);
                const auto options = MultiplicationProblemExtensions::GetOptionsGeneratorFor(problem)->Generate(problem);
                SCOPED_TRACE(problem.ToString());
                ASSERT_EQ(options.size(), 4u);
                EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), 4u);
                EXPECT_THAT(options, testing::Contains(a * b));
                for (const int value : options) EXPECT_GE(value, 0);
            }
        }
    }
}

TEST(ChoiceOptionsGenerators, ShuffleMovesTheCorrectAnswerAround) {
    Engine::Random::InitState(5);
    std::set<std::size_t> positions;
    const auto problem = Problem(6, 7);
    for (int i = 0; i < 50; ++i) {
        const auto options = ChoiceOptionsGenerator().Generate(problem);
        positions.insert(static_cast<std::size_t>(std::ranges::find(options, 42) - options.begin()));
    }
    EXPECT_EQ(positions.size(), 4u);
}

} // namespace
} // namespace Hollowpine::Tests
