/*
 * Forwards both draws to the engine's generator, the same one Shuffle uses; the one-argument form
 * starts at 0.
 */
#include "Infrastructure/Random/EngineRandomizer.h"

#include "Engine/Core/Random.h"

namespace Hollowpine::Infrastructure {

int EngineRandomizer::Range(int maxExclusive) { return Engine::Random::Range(0, maxExclusive); }

int EngineRandomizer::Range(int min, int maxExclusive) { return Engine::Random::Range(min, maxExclusive); }

} // namespace Hollowpine::Infrastructure
