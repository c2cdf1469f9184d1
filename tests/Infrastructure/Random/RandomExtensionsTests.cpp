/*
 * Verifies the random helpers by replacing chance with a script: a ScriptedRandomizer hands out
 * listed numbers and records each request, so tests can check the result, the range asked for and
 * the number of draws. Shuffle is the exception, as it draws from the engine's generator directly,
 * so its tests seed that generator instead. The rest covers the current randomizer, which is
 * shared global state, and the scope object that puts the previous one back.
 */
#include "Engine/Core/Random.h"
#include "Infrastructure/Random/EngineRandomizer.h"
#include "Infrastructure/Random/RandomExtensions.h"
#include "Infrastructure/Random/Randomizer.h"
#include "Infrastructure/Random/RandomizerContext.h"
#include "tests/Infrastructure/Random/ScriptedRandomizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>

namespace Hollowpine::Tests {
namespace {

using Infrastructure::RandomExtensions;
using Infrastructure::Randomizer;
using Infrastructure::RandomizerContext;

TEST(RandomExtensions, TakeRandomItemPicksTheScriptedIndexWithOneArgumentRange) {
    ScriptedRandomizer randomizer({2});
    const std::vector<int> source{10, 20, 30, 40};
    EXPECT_EQ(RandomExtensions::TakeRandomItem(source), 30);
    EXPECT_EQ(source.size(), 4u);
    // The first field of a RandomCall is true for a one-argument Range and false for a
    // two-argument one; here the single argument was the list size, 4.
    EXPECT_EQ(randomizer.Calls(), (std::vector<RandomCall>{{true, 0, 4}}));
}

TEST(RandomExtensions, TakeRandomItemDrawsEvenForOneElementAndIgnoresTheRemoveFlag) {
    ScriptedRandomizer randomizer({0});
    const std::vector<int> source{7};
    // The list is const, so the true flag cannot remove anything. The draw is still made, which
    // keeps the number of draws the same for lists of one and of many.
    EXPECT_EQ(RandomExtensions::TakeRandomItem(source, true), 7);
    EXPECT_EQ(source.size(), 1u);
    EXPECT_EQ(randomizer.Calls().size(), 1u);
}

TEST(RandomExtensions, TakeRandomItemOfEmptyListFailsNamingTheSource) {
    ScriptedRandomizer randomizer;
    const std::vector<int> empty;
    try {
        (void)RandomExtensions::TakeRandomItem(empty);
        FAIL() << "no error";
    } catch (const Engine::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "source");
        EXPECT_EQ(error.BareMessage(), "Can't get random item from empty source");
    }
    // The empty check comes before any draw, so a failed call does not use up a random number.
    EXPECT_TRUE(randomizer.Calls().empty());
}

TEST(RandomExtensions, TakeAndRemoveRandomItemUsesTwoArgumentRangeAndRemoves) {
    ScriptedRandomizer randomizer({1});
    std::vector<int> source{10, 20, 30};
    // Index 1 of {10, 20, 30} is 20; the other two keep their order.
    EXPECT_EQ(RandomExtensions::TakeAndRemoveRandomItem(source), 20);
    EXPECT_EQ(source, (std::vector<int>{10, 30}));
    EXPECT_EQ(randomizer.Calls(), (std::vector<RandomCall>{{false, 0, 3}}));
}

TEST(RandomExtensions, TakeAndRemoveRandomItemOfOneElementEmptiesWithoutDrawing) {
    // No numbers are scripted, because a list of one element has a single possible result and must
    // not ask for a draw.
    ScriptedRandomizer randomizer;
    std::vector<int> source{5};
    EXPECT_EQ(RandomExtensions::TakeAndRemoveRandomItem(source), 5);
    EXPECT_TRUE(source.empty());
    EXPECT_TRUE(randomizer.Calls().empty());
}

TEST(RandomExtensions, TakeAndRemoveRandomItemOfEmptyListFails) {
    ScriptedRandomizer randomizer;
    std::vector<int> empty;
    EXPECT_THROW((void)RandomExtensions::TakeAndRemoveRandomItem(empty), Engine::ArgumentOutOfRangeException);
}

TEST(RandomExtensions, RangeWithExceptionsDrawsAgainUntilTheValueIsAllowed) {
    // 3, 5 and 3 are refused and 4 is taken, which makes four draws. The repeated 3 shows that
    // each retry draws from the full range again, so a value already refused may return. The loop
    // has no way out if the exceptions cover the whole range.
    ScriptedRandomizer randomizer({3, 5, 3, 4});
    EXPECT_EQ(RandomExtensions::RangeWithExceptions(1, 10, std::vector<int>{3, 5}), 4);
    EXPECT_EQ(randomizer.Calls().size(), 4u);
    EXPECT_EQ(randomizer.Calls().front(), (RandomCall{false, 1, 10}));
}

TEST(RandomExtensions, RangeWithOneExceptionSkipsIt) {
    // The overload taking a single value retries in the same way: two draws of 2 are dropped and 7
    // is returned.
    ScriptedRandomizer randomizer({2, 2, 7});
    EXPECT_EQ(RandomExtensions::RangeWithExceptions(0, 10, 2), 7);
}

TEST(RandomExtensions, RandomMinusFactorMapsTheDrawToMinusOrPlusOne) {
    ScriptedRandomizer randomizer({0, 1});
    EXPECT_EQ(RandomExtensions::RandomMinusFactor(), -1);
    EXPECT_EQ(RandomExtensions::RandomMinusFactor(), 1);
    // Each sign costs one draw from two values: 0 maps to -1 and 1 maps to +1.
    EXPECT_EQ(randomizer.Calls(), (std::vector<RandomCall>{{true, 0, 2}, {true, 0, 2}}));
}

TEST(RandomExtensions, ExecuteRandomRunsOnlyThePickedFunction) {
    ScriptedRandomizer randomizer({1});
    int runs = 0;
    const std::vector<std::function<int()>> functions{[&] { ++runs; return 1; }, [&] { ++runs; return 2; }};
    EXPECT_EQ(RandomExtensions::ExecuteRandom(functions), 2);
    // Both functions raise the same counter, so 1 proves that the other was not run.
    EXPECT_EQ(runs, 1);
}

TEST(RandomExtensions, ShuffleOfEmptyListReturnsTheSameEmptyList) {
    ScriptedRandomizer randomizer;
    std::vector<int> list;
    // Comparing addresses shows that Shuffle works in place and returns a reference to its
    // argument, not a copy.
    EXPECT_EQ(&RandomExtensions::Shuffle(list), &list);
    EXPECT_TRUE(list.empty());
}

TEST(RandomExtensions, ShuffleDrawsFromTheEngineNotFromCurrent) {
    ScriptedRandomizer randomizer;
    std::vector<int> list{1, 2, 3, 4, 5};
    RandomExtensions::Shuffle(list);
    // The scripted randomizer saw no request, so the resulting order cannot be predicted from it;
    // the check below sorts a copy and tests that no element was lost or doubled.
    EXPECT_TRUE(randomizer.Calls().empty());
    std::vector<int> sorted = list;
    std::ranges::sort(sorted);
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(RandomExtensions, ShuffleOfOneElementDrawsOnceFromTheEngineAndKeepsIt) {
    // One engine draw of the range [0, 1) moves the generator on by one draw.
    Engine::Random::InitState(42);
    std::vector<int> list{9};
    RandomExtensions::Shuffle(list);
    // The next draw serves as a fingerprint of the generator's state after the shuffle.
    const int afterShuffle = Engine::Random::Range(0, 1000000);
    Engine::Random::InitState(42);
    (void)Engine::Random::Range(0, 1);
    // Same seed, one draw by hand, then the same probe: equal values mean that Shuffle moved the
    // generator on by exactly that much.
    EXPECT_EQ(Engine::Random::Range(0, 1000000), afterShuffle);
    EXPECT_EQ(list, std::vector<int>{9});
}

TEST(RandomExtensions, ShuffleGivesEveryPermutationOfThree) {
    // A fixed seed makes the counts repeatable from run to run.
    Engine::Random::InitState(7);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 600; ++i) {
        std::vector<int> list{1, 2, 3};
        ++seen[RandomExtensions::Shuffle(list)];
    }
    EXPECT_EQ(seen.size(), 6u);
    // 600 shuffles over 6 orders average 100 each, so a floor of 50 leaves room for normal spread
    // but catches a strongly biased shuffle.
    for (const auto& [permutation, count] : seen) EXPECT_GT(count, 50);
}

TEST(Randomizer, CurrentStartsAsDefaultAndContextPutsThePreviousBack) {
    EXPECT_EQ(&Randomizer::Current(), &Randomizer::Default());
    Infrastructure::EngineRandomizer first;
    Infrastructure::EngineRandomizer second;
    {
        // The scope remembers the randomizer that is current when it is created, here the default;
        // installing the new one is a separate step.
        auto outer = RandomizerContext::CreateFor(first);
        EXPECT_EQ(&Randomizer::Current(), &Randomizer::Default()) << "creating the scope installs nothing";
        Randomizer::SetCurrent(first);
        {
            auto inner = RandomizerContext::CreateFor(second);
            Randomizer::SetCurrent(second);
            // The inner scope was created after first was installed, so first is what it has to
            // restore.
            EXPECT_EQ(&inner.Previous(), &first);
            inner.Dispose();
            EXPECT_EQ(&Randomizer::Current(), &first);
        }
        // The inner destructor has run since the explicit Dispose, which is the second dispose
        // meant here.
        EXPECT_EQ(&Randomizer::Current(), &first) << "a second dispose changes nothing";
    }
    // Leaving the outer block restores the default through its destructor alone, with no explicit
    // Dispose.
    EXPECT_EQ(&Randomizer::Current(), &Randomizer::Default());
}

TEST(Randomizer, EngineRandomizerStaysInsideTheRange) {
    Infrastructure::EngineRandomizer randomizer;
    for (int i = 0; i < 200; ++i) {
        // The lower bound is included and the upper one is not: Range(3) gives 0 to 2, and
        // Range(-2, 2) gives -2 to 1.
        const int a = randomizer.Range(3);
        const int b = randomizer.Range(-2, 2);
        EXPECT_TRUE(a >= 0 && a < 3);
        EXPECT_TRUE(b >= -2 && b < 2);
    }
}

} // namespace
} // namespace Hollowpine::Tests
