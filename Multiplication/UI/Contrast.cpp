/*
 * Turns colours into luminance and compares them with the WCAG formulas: Linear undoes the sRGB
 * curve, RelativeLuminance weights the channels and ContrastRatio sets the lighter against the
 * darker. DarkenUntilReadable tries ever darker copies of a colour against ContrastRatio.
 * Composite gives the opaque result of a translucent colour, which matters because the luminance
 * ignores alpha.
 */
#include "Multiplication/UI/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Multiplication::UI {
namespace {

// One channel from its sRGB value to linear light.
float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

} // namespace

float RelativeLuminance(Engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(Engine::Color a, Engine::Color b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    // The 0.05 keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Engine::Color Composite(Engine::Color top, Engine::Color below) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1.0f};
}

Engine::Color DarkenUntilReadable(Engine::Color base, const std::vector<Engine::Color>& colours, float ratio) {
    constexpr int Steps = 100;
    for (int step = 0; step <= Steps; ++step) {
        // Step 0 is the base itself, step 50 keeps half of each channel and step 100 is black; an
        // empty list accepts the base at once.
        const float keep = 1.0f - static_cast<float>(step) / Steps;
        const Engine::Color candidate{base.r * keep, base.g * keep, base.b * keep, 1.0f};
        if (std::all_of(colours.begin(), colours.end(),
                        [&](Engine::Color colour) { return ContrastRatio(colour, candidate) >= ratio; }))
            return candidate;
    }
    return Engine::Color::Black();
}

} // namespace Hollowpine::Multiplication::UI
