#include "Engine/Audio/Decibels.h"

#include <cmath>

namespace Engine {

float Decibels::ToLinear(float decibels) {
    // Written as "not above" so that NaN lands on silence too.
    if (!(decibels > Silence)) return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

float Decibels::FromLinear(float gain) {
    constexpr float silentGain = 1.0e-4f; // 10^(-80 / 20)
    if (!(gain > silentGain)) return Silence;
    return 20.0f * std::log10(gain);
}

} // namespace Engine
