#pragma once
// The one abstraction over random integers, so that tests can script the draws.

namespace Hollowpine::Infrastructure {

class IRandomizer {
public:
    virtual ~IRandomizer() = default;
    // An integer in [0, maxExclusive).
    [[nodiscard]] virtual int Range(int maxExclusive) = 0;
    // An integer in [min, maxExclusive).
    [[nodiscard]] virtual int Range(int min, int maxExclusive) = 0;
};

} // namespace Hollowpine::Infrastructure
