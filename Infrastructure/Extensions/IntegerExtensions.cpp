#include "Infrastructure/Extensions/IntegerExtensions.h"

#include <string>

namespace Hollowpine::Infrastructure {
namespace {
std::int64_t Magnitude(int n) { return n < 0 ? -static_cast<std::int64_t>(n) : n; }
} // namespace

int IntegerExtensions::NumberOfDigits(int n) {
    std::int64_t value = Magnitude(n);
    int digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

bool IntegerExtensions::IsAllDigitsAreUnique(int n) {
    if (n <= 0) return true;
    bool seen[10] = {};
    for (int value = n; value > 0; value /= 10) {
        const int digit = value % 10;
        if (seen[digit]) return false;
        seen[digit] = true;
    }
    return true;
}

int IntegerExtensions::SwapFirstWithLastDigits(int n) {
    std::string digits = std::to_string(Magnitude(n));
    std::swap(digits.front(), digits.back());
    // A leading zero after the swap simply drops (10 gives 1); a swapped ten-digit
    // number can exceed int32 and wraps, as the callers only pass two-digit numbers.
    const auto swapped = static_cast<std::uint32_t>(std::stoll(digits));
    const int result = static_cast<int>(swapped);
    return n < 0 ? -result : result;
}

int IntegerExtensions::IntPower(int x, int pow) {
    std::uint32_t result = 1;
    const auto base = static_cast<std::uint32_t>(x);
    for (int i = 0; i < pow; ++i) result *= base;
    return static_cast<int>(result);
}

} // namespace Hollowpine::Infrastructure
