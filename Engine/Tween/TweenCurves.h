#pragma once
// The shared progress curves of authored tweens (timeline tween clips): each maps clip
// progress t in [0, 1] to eased progress, from (0, 0) to (1, 1).
#include "Engine/Tween/AnimationCurve.h"

namespace Engine {

enum class TweenType { Linear = 0, Deceleration = 1, Harmonic = 2, Custom = 3 };

struct TweenCurves {
    // The deceleration curve's starting slope: it leaves (0, 0) at 90 degrees of "speed".
    static constexpr float RightAngleInRads = 1.5707964f;

    // The straight line from (0, 0) to (1, 1).
    [[nodiscard]] static const AnimationCurve& LinearCurve();
    // (0, 0) with out-tangent π/2 and (1, 1) with tangent 0:
    // (π/2 − 2)t³ + (3 − π)t² + (π/2)t, steep at the start and flat at the end.
    [[nodiscard]] static const AnimationCurve& DecelerationCurve();
    // (0, 0) and (1, 1) with zero tangents: 3t² − 2t³.
    [[nodiscard]] static const AnimationCurve& HarmonicCurve();

    // A curve whose first key is approximately at (0, 0) and last key at (1, 1).
    [[nodiscard]] static bool IsNormalized(const AnimationCurve& curve);

    // Eased progress at t for the type; `customCurve` is used for Custom (and, unchecked,
    // for any value outside the enumeration). A Custom curve that is not normalised logs
    // an error on every call and gives 0, so the tween stays at its start value.
    [[nodiscard]] static float Evaluate(TweenType type, const AnimationCurve& customCurve, float t);

    static constexpr const char* NotNormalizedMessage =
        "Custom Curve is not normalized.  Curve must start at 0,0 and end at 1,1.";
};

} // namespace Engine
