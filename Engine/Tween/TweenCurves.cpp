/*
 * Supplies shared progress curves for authored tweens and picks one by type. The built-in curves
 * are created on first use and live until the program ends, so the returned references stay valid.
 */
#include "Engine/Tween/TweenCurves.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Math.h"

namespace Engine {

const AnimationCurve& TweenCurves::LinearCurve() {
    static const AnimationCurve curve = AnimationCurve::Linear(0, 0, 1, 1);
    return curve;
}

const AnimationCurve& TweenCurves::DecelerationCurve() {
    // The steep start puts the curve ahead of linear: at t = 0.5 it gives 0.5 + 0.125 × π/2, about
    // 0.696.
    static const AnimationCurve curve{Keyframe{0, 0, 0, RightAngleInRads}, Keyframe{1, 1, 0, 0}};
    return curve;
}

const AnimationCurve& TweenCurves::HarmonicCurve() {
    static const AnimationCurve curve{Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}};
    return curve;
}

bool TweenCurves::IsNormalized(const AnimationCurve& curve) {
    if (curve.Length() == 0) return false;
    const Keyframe& first = curve[0];
    const Keyframe& last = curve[curve.Length() - 1];
    // Only the end keys are checked; keys between them may take values outside [0, 1].
    return Mathf::Approximately(first.time, 0) && Mathf::Approximately(first.value, 0) &&
           Mathf::Approximately(last.time, 1) && Mathf::Approximately(last.value, 1);
}

float TweenCurves::Evaluate(TweenType type, const AnimationCurve& customCurve, float t) {
    switch (type) {
        case TweenType::Linear: return LinearCurve().Evaluate(t);
        case TweenType::Deceleration: return DecelerationCurve().Evaluate(t);
        case TweenType::Harmonic: return HarmonicCurve().Evaluate(t);
        case TweenType::Custom:
            if (!IsNormalized(customCurve)) {
                Log::Error(NotNormalizedMessage);
                return 0;
            }
            return customCurve.Evaluate(t);
    }
    return customCurve.Evaluate(t);
}

} // namespace Engine
