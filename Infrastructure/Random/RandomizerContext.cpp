/*
 * Remembers the randomizer in use at creation and reinstates it once, on Dispose() or destruction,
 * whichever comes first.
 */
#include "Infrastructure/Random/RandomizerContext.h"

#include "Infrastructure/Random/Randomizer.h"

namespace Hollowpine::Infrastructure {

RandomizerContext::RandomizerContext(IRandomizer& previous, IRandomizer& current)
    : previous(&previous), current(&current) {}

RandomizerContext::RandomizerContext(RandomizerContext&& other) noexcept
    : previous(other.previous), current(other.current), disposed(other.disposed) {
    // The moved-from scope counts as disposed, so its destructor does not restore too early.
    other.disposed = true;
}

RandomizerContext::~RandomizerContext() { Dispose(); }

RandomizerContext RandomizerContext::CreateFor(IRandomizer& current) {
    // Current() is read here, so create the scope before calling SetCurrent(); otherwise it would
    // restore the replacement.
    return RandomizerContext(Infrastructure::Randomizer::Current(), current);
}

void RandomizerContext::Dispose() {
    if (disposed) return;
    disposed = true;
    Infrastructure::Randomizer::SetCurrent(*previous);
}

} // namespace Hollowpine::Infrastructure
