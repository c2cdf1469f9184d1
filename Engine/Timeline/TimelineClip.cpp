/*
 * Computes how strongly a clip counts at a given time.
 */
#include "Engine/Timeline/TimelineClip.h"

#include <algorithm>

namespace Engine {

float TimelineClip::WeightAt(double time, bool includeEnd) const {
    if (!Contains(time, includeEnd)) return 0;
    const double in = std::max(easeInDuration, blendInDuration);
    const double out = std::max(easeOutDuration, blendOutDuration);
    double weight = 1;
    // With start 2 and a fade-in of 0.5, time 2.1 gives 0.2. Where both fades overlap, the lower
    // ramp wins.
    if (in > 0 && time < start + in) weight = (time - start) / in;
    if (out > 0 && time > End() - out) weight = std::min(weight, (End() - time) / out);
    return static_cast<float>(std::clamp(weight, 0.0, 1.0));
}

} // namespace Engine
