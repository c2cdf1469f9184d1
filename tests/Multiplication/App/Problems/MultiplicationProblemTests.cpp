/*
 * Pins down how a single multiplication problem behaves: its kind, equality and hash, answer,
 * turning, text form and the generator chosen for its answer options. Most tests build their
 * problems with the Choice() helper, which fills in the generic source and the multiplication
 * sign, so a test spells out only what it varies. Kinds and answers are checked through tables of
 * cases. The turning test replaces the random draws with scripted ones to make both outcomes
 * certain.
 */
#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"
#include "Multiplication/App/Problems/MultiplicationProblemTypeHelper.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionDivisionGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsAdditionGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsGenerator.h"
#include "Multiplication/App/Problems/Generators/ChoiceOptionsWithZeroMultiplierGenerator.h"
#include "tests/Infrastructure/Random/ScriptedRandomizer.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;

MultiplicationProblem Choice(int a, int b, ProblemSourceType source = ProblemSourceType::Generic,
                             std::string sign = MultiplicationProblem::MultiplicationSign) {
    // The sign is taken by value and moved on; the input type is fixed, so tests of keypad
    // problems call the constructor directly.
    return MultiplicationProblem(a, b, InputType::Choice, source, std::move(sign));
}

struct KindCase {
    int a;
    int b;
    MultiplicationProblemType type;
};

class ProblemKind : public testing::TestWithParam<KindCase> {};

// Many operand pairs fit several kinds, so the table says which rule wins as well as which kinds
// exist.
TEST_P(ProblemKind, RulesAreTriedInOrder) {
    EXPECT_EQ(MultiplicationProblemTypeHelper::GetMultiplicationProblemType(Choice(GetParam().a, GetParam().b)),
              GetParam().type);
}

// The first rows give the precedence: 0x1 is ZERO although it has a one, 1x10 is ONE although it
// has a ten, and 10x11 is TEN although it has an eleven. Eleven itself is limited: 11x9 and 2x11
// count as ELEVEN, but 11x11 and 11x12 fall through to DEFAULT.
INSTANTIATE_TEST_SUITE_P(
    Table, ProblemKind,
    testing::Values(KindCase{0, 1, MultiplicationProblemType::ZERO}, KindCase{7, 0, MultiplicationProblemType::ZERO},
                    KindCase{1, 10, MultiplicationProblemType::ONE}, KindCase{10, 11, MultiplicationProblemType::TEN},
                    KindCase{11, 9, MultiplicationProblemType::ELEVEN}, KindCase{2, 11, MultiplicationProblemType::ELEVEN},
                    KindCase{11, 11, MultiplicationProblemType::DEFAULT},
                    KindCase{11, 12, MultiplicationProblemType::DEFAULT},
                    KindCase{12, 11, MultiplicationProblemType::DEFAULT},
                    KindCase{7, 8, MultiplicationProblemType::DEFAULT}));

TEST(MultiplicationProblem, EqualityIgnoresTheSignButNotOperandsInputOrSource) {
    const auto problem = Choice(3, 4);
    EXPECT_EQ(problem, Choice(3, 4, ProblemSourceType::Generic, "+"));
    // Equal problems must hash equally or unordered containers would store them twice; as equality
    // ignores the sign, the hash has to leave it out too.
    EXPECT_EQ(std::hash<MultiplicationProblem>()(problem),
              std::hash<MultiplicationProblem>()(Choice(3, 4, ProblemSourceType::Generic, "+")));
    // Operand order counts here: 3x4 and 4x3 are different problems even though they are the same
    // fact to a learner.
    EXPECT_NE(problem, Choice(4, 3));
    EXPECT_NE(problem, MultiplicationProblem(3, 4, InputType::Input));
    EXPECT_NE(problem, Choice(3, 4, ProblemSourceType::QuickRepeat));
    // The second element differs by its sign only, so the set treats it as a duplicate and keeps
    // one.
    const std::unordered_set<MultiplicationProblem> set{problem, Choice(3, 4, ProblemSourceType::Generic, ":")};
    EXPECT_EQ(set.size(), 1u);
}

// The fields stand in reading order, so a row such as 3, "+", 4, 7 reads like the written sum.
struct AnswerCase {
    int a;
    const char* sign;
    int b;
    int answer;
};

class CorrectAnswer : public testing::TestWithParam<AnswerCase> {};

TEST_P(CorrectAnswer, FollowsTheSign) {
    const auto& c = GetParam();
    const auto problem = Choice(c.a, c.b, ProblemSourceType::Generic, c.sign);
    EXPECT_EQ(problem.CorrectAnswer(), c.answer);
    EXPECT_TRUE(problem.IsCorrectAnswer(c.answer));
    // A neighbouring value shows that the check compares with the answer and does not accept just
    // anything.
    EXPECT_FALSE(problem.IsCorrectAnswer(c.answer + 1));
}

// Division is whole-number division with two special points. Dividing by zero gives 0 instead of
// failing, and the fraction is cut off towards zero: 7 : 2 is 3 and -7 : 2 is -3, where rounding
// down would give -4. Subtraction may go below zero, as 3 - 5 does.
INSTANTIATE_TEST_SUITE_P(Table, CorrectAnswer,
                         testing::Values(AnswerCase{7, "\u00D7", 8, 56}, AnswerCase{3, "+", 4, 7},
                                         AnswerCase{3, "-", 5, -2}, AnswerCase{12, ":", 0, 0}, AnswerCase{7, ":", 2, 3},
                                         AnswerCase{-7, ":", 2, -3}, AnswerCase{12, ":", 4, 3}));

// The constructor accepts any sign; the failure comes only when an answer is needed. Checking an
// answer fails in the same way, even for 6, which would be right for a product.
TEST(MultiplicationProblem, AnUnknownSignIsNotSupported) {
    const auto problem = Choice(2, 3, ProblemSourceType::Generic, "*");
    try {
        (void)problem.CorrectAnswer();
        // Reached only when no exception was thrown, which makes a silent success a failure.
        FAIL();
    } catch (const Engine::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "Not supported OperationSign");
    }
    EXPECT_THROW((void)problem.IsCorrectAnswer(6), Engine::NotSupportedException);
}

TEST(MultiplicationProblem, SwipingGivesAPlainGenericTaskTurnedAround) {
    const auto repeat = MultiplicationProblem(3, 4, InputType::Input, ProblemSourceType::QuickRepeat, "+");
    const auto swapped = repeat.SwipeMultipliers();
    EXPECT_EQ(swapped.Multiplier1(), 4);
    EXPECT_EQ(swapped.Multiplier2(), 3);
    EXPECT_EQ(swapped.InputType(), InputType::Input);
    EXPECT_EQ(swapped.SourceType(), ProblemSourceType::Generic);
    EXPECT_EQ(swapped.OperationSign(), "\u00D7");
    EXPECT_EQ(Choice(5, 6).SwipeMultipliers().SwipeMultipliers(), Choice(5, 6));
}

TEST(MultiplicationProblem, SwipeMultipliersRandomlyKeepsOnZeroAndTurnsOnOne) {
    // It must exist before the draws: the problem is not handed a randomizer, yet its draws are
    // answered from this script, first 0, then 1.
    ScriptedRandomizer randomizer({0, 1});
    const auto problem = Choice(2, 9, ProblemSourceType::QuickRepeat);
    // On a draw of 0 the problem comes back whole, with its QuickRepeat source; on 1 it goes
    // through the turning above and so ends up generic.
    EXPECT_EQ(problem.SwipeMultipliersRandomly(), problem);
    EXPECT_EQ(problem.SwipeMultipliersRandomly(), Choice(9, 2));
    // The recorded calls show one draw per turning decision, each with the limits 0 and 2.
    EXPECT_EQ(randomizer.Calls(), (std::vector<RandomCall>{{true, 0, 2}, {true, 0, 2}}));
}

// The source comes before the input type in the brackets, and the operands keep their order around
// the sign.
TEST(MultiplicationProblem, ToStringNamesSourceAndInput) {
    EXPECT_EQ(Choice(3, 4).ToString(), "[Generic Choice]: 3 \u00D7 4");
    EXPECT_EQ(MultiplicationProblem(5, 6, InputType::Input, ProblemSourceType::QuickRepeat).ToString(),
              "[QuickRepeat Input]: 5 \u00D7 6");
}

// Other tests lean on these numbers, such as the check that authored actions list enough problems.
TEST(InputTypeExtensions, TaskCountsPerInputType) {
    EXPECT_EQ(InputTypeExtensions::NumberOfProblemsToGenerate(InputType::Choice), 8);
    EXPECT_EQ(InputTypeExtensions::NumberOfProblemsToGenerate(InputType::Input), 6);
}

TEST(MultiplicationProblemExtensions, GeneratorFollowsSignAndZeroOperands) {
    using namespace Generators;
    const auto product = MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(3, 4));
    // The cast gives null when the object is of another class, so comparing with null checks the
    // concrete generator behind the shared interface.
    EXPECT_NE(dynamic_cast<ChoiceOptionsGenerator*>(product.get()), nullptr);
    EXPECT_EQ(product, MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(7, 8))) << "shared instance";
    const auto zero = MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(0, 4));
    EXPECT_NE(dynamic_cast<ChoiceOptionsWithZeroMultiplierGenerator*>(zero.get()), nullptr);
    // A zero on either side leads to the same generator object, so the place of the zero does not
    // matter.
    EXPECT_EQ(zero, MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(4, 0)));
    for (const char* sign : {"+", "-"}) {
        const auto addition =
            MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(3, 4, ProblemSourceType::Generic, sign));
        EXPECT_NE(dynamic_cast<ChoiceOptionsAdditionGenerator*>(addition.get()), nullptr);
    }
    // The sign is decided before the zero rule: 0 : 4 has a zero operand and still gets the
    // division generator.
    const auto division = MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(0, 4, ProblemSourceType::Generic, ":"));
    EXPECT_NE(dynamic_cast<ChoiceOptionDivisionGenerator*>(division.get()), nullptr);
    // The first generator is still held while the second is made, so different pointers really
    // mean two objects, not one address used again.
    EXPECT_NE(division, MultiplicationProblemExtensions::GetOptionsGeneratorFor(Choice(0, 4, ProblemSourceType::Generic, ":")))
        << "a new instance per call";
}

} // namespace
} // namespace Hollowpine::Tests
