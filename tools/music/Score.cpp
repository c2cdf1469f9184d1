/*
 * Converts ticks to time through the tempo rounded to whole microseconds per beat, which is 0
 * unless the tempo is above 0.
 */
#include "tools/music/Score.h"

#include <cmath>

namespace Hollowpine::Tools::Music {

std::int64_t Score::MicrosecondsPerBeat() const { return tempo > 0 ? std::llround(60'000'000.0 / tempo) : 0; }

double Score::Seconds() const {
    return static_cast<double>(lengthTicks) / static_cast<double>(TicksPerBeat) *
           static_cast<double>(MicrosecondsPerBeat()) / 1'000'000.0;
}

} // namespace Hollowpine::Tools::Music
