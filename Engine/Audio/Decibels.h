#pragma once
// Conversion between mixer levels in decibels and linear gains. -80 dB is the
// mixer's floor and counts as silence, so a group pulled all the way down is
// really quiet instead of a faint 0.0001.
namespace Engine {

class Decibels {
public:
    // The lowest level a mixer group can sit at; at or below it a group is silent.
    static constexpr float Silence = -80.0f;

    // Linear gain of a level: 10^(dB / 20), 0 at or below Silence (and for NaN).
    [[nodiscard]] static float ToLinear(float decibels);
    // Level of a linear gain: 20 * log10(gain), Silence for gains at or below 10^-4.
    [[nodiscard]] static float FromLinear(float gain);
};

} // namespace Engine
