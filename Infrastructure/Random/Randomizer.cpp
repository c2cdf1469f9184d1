/*
 * Resolves the randomizer in use from a plain pointer, with the engine one standing in while it is
 * null.
 */
#include "Infrastructure/Random/Randomizer.h"

#include "Infrastructure/Random/EngineRandomizer.h"

namespace Hollowpine::Infrastructure {

IRandomizer* Randomizer::current = nullptr;

IRandomizer& Randomizer::Default() {
    static EngineRandomizer instance;
    return instance;
}

IRandomizer& Randomizer::Current() { return current != nullptr ? *current : Default(); }

// Only the address is kept, so the randomizer must outlive its use here.
void Randomizer::SetCurrent(IRandomizer& randomizer) { current = &randomizer; }

} // namespace Hollowpine::Infrastructure
