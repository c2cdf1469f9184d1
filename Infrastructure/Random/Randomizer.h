#pragma once
// The process-wide random source of the game's helpers. Nothing in the shipped
// game replaces Current; deterministic runs swap it inside a RandomizerContext.
#include "Infrastructure/Random/IRandomizer.h"

namespace Hollowpine::Infrastructure {

class Randomizer {
public:
    // The engine randomizer, created once.
    [[nodiscard]] static IRandomizer& Default();
    // The randomizer every helper draws through; Default() until replaced.
    [[nodiscard]] static IRandomizer& Current();
    static void SetCurrent(IRandomizer& randomizer);

private:
    static IRandomizer* current;
};

} // namespace Hollowpine::Infrastructure
