#pragma once
#include <cstdint>

namespace Hollowpine::Infrastructure {

class IntegerExtensions {
public:
    // Calls action count times (none when count <= 0).
    template <typename Action>
    static void Repeat(int count, const Action& action) {
        for (int i = 0; i < count; ++i) action();
    }

    // Decimal digits of |n|, 1 to 10 (0 has one digit).
    [[nodiscard]] static int NumberOfDigits(int n);
    [[nodiscard]] static bool IsTwoDigitsNumber(int n) { return NumberOfDigits(n) == 2; }
    // True for n <= 0; otherwise true when no decimal digit occurs twice.
    [[nodiscard]] static bool IsAllDigitsAreUnique(int n);
    // The first and last decimal digits exchanged (12 gives 21, 10 gives 1). Meant for
    // positive numbers; a negative number keeps its sign around the swapped magnitude.
    [[nodiscard]] static int SwapFirstWithLastDigits(int n);
    // x to the power pow (pow >= 0) with 32-bit wrap-around.
    [[nodiscard]] static int IntPower(int x, int pow);
};

} // namespace Hollowpine::Infrastructure
