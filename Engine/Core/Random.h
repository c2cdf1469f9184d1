#pragma once
// The engine-wide uniform random generator. Every engine random call shares its
// state; --seed makes a run repeatable.
#include <cstdint>

namespace Engine {

class Random {
public:
    // An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    [[nodiscard]] static float Value();
    static void InitState(std::uint64_t seed);
};

} // namespace Engine
