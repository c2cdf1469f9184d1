#pragma once
// Random integers from the engine-wide generator (shares its state and seed).
#include "Infrastructure/Random/IRandomizer.h"

namespace Hollowpine::Infrastructure {

class EngineRandomizer final : public IRandomizer {
public:
    [[nodiscard]] int Range(int maxExclusive) override;
    [[nodiscard]] int Range(int min, int maxExclusive) override;
};

} // namespace Hollowpine::Infrastructure
