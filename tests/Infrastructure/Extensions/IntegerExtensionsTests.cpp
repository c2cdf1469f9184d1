/*
 * Checks integer helpers that work on decimal digits, raise to a power and repeat an action. The
 * digit functions run over tables that include zero, negative numbers and the limits of int, where
 * a sign or an overflow could disturb the result.
 */
#include "Infrastructure/Extensions/IntegerExtensions.h"

#include <gtest/gtest.h>

#include <climits>

namespace Hollowpine::Tests {
namespace {

using Infrastructure::IntegerExtensions;

struct DigitCase {
    int n;
    int digits;
    bool twoDigits;
    bool unique;
};

class IntegerDigits : public testing::TestWithParam<DigitCase> {};

TEST_P(IntegerDigits, CountsAndChecksDigits) {
    const auto& c = GetParam();
    // The sign is not counted and zero has one digit: -12 gives 2. INT_MIN gives 10 although its
    // positive counterpart does not fit into an int.
    EXPECT_EQ(IntegerExtensions::NumberOfDigits(c.n), c.digits);
    EXPECT_EQ(IntegerExtensions::IsTwoDigitsNumber(c.n), c.twoDigits);
    EXPECT_EQ(IntegerExtensions::IsAllDigitsAreUnique(c.n), c.unique);
}

INSTANTIATE_TEST_SUITE_P(Table, IntegerDigits,
                         testing::Values(DigitCase{0, 1, false, true}, DigitCase{7, 1, false, true},
                                         DigitCase{11, 2, true, false}, DigitCase{12, 2, true, true},
                                         DigitCase{-12, 2, true, true}, DigitCase{-11, 2, true, true},
                                         DigitCase{101, 3, false, false}, DigitCase{99, 2, true, false},
                                         DigitCase{INT_MAX, 10, false, false}, DigitCase{INT_MIN, 10, false, true}));

struct SwapCase {
    int n;
    int swapped;
};

class SwapDigits : public testing::TestWithParam<SwapCase> {};

TEST_P(SwapDigits, ExchangesFirstAndLastDigit) {
    // The digits between the ends stay in place, so 305 becomes 503. A zero moved to the front
    // disappears, so 10 becomes 1, and the sign is kept, so -12 becomes -21.
    EXPECT_EQ(IntegerExtensions::SwapFirstWithLastDigits(GetParam().n), GetParam().swapped);
}

INSTANTIATE_TEST_SUITE_P(Table, SwapDigits,
                         testing::Values(SwapCase{12, 21}, SwapCase{305, 503}, SwapCase{7, 7}, SwapCase{10, 1},
                                         SwapCase{42, 24}, SwapCase{40, 4}, SwapCase{-12, -21}));

TEST(IntegerExtensions, IntPowerWrapsAroundIn32Bits) {
    EXPECT_EQ(IntegerExtensions::IntPower(5, 0), 1);
    EXPECT_EQ(IntegerExtensions::IntPower(2, 10), 1024);
    EXPECT_EQ(IntegerExtensions::IntPower(-3, 3), -27);
    // 2 to the power of 31 is 2147483648, one more than an int can hold, and wraps to the lowest
    // value. One more doubling leaves the low 32 bits at zero.
    EXPECT_EQ(IntegerExtensions::IntPower(2, 31), INT_MIN);
    EXPECT_EQ(IntegerExtensions::IntPower(2, 32), 0);
}

TEST(IntegerExtensions, RepeatCallsTheActionCountTimes) {
    int calls = 0;
    IntegerExtensions::Repeat(3, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    // A count of zero or below runs nothing and is not an error, so the total stays at 3.
    IntegerExtensions::Repeat(0, [&] { ++calls; });
    IntegerExtensions::Repeat(-2, [&] { ++calls; });
    EXPECT_EQ(calls, 3);
}

} // namespace
} // namespace Hollowpine::Tests
