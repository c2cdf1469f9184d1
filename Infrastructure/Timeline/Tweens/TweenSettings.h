#pragma once
// The base of every tween clip's settings: which easing curve maps clip progress
// to eased progress. A custom curve must run from (0, 0) to (1, 1); one that does
// not logs an error on every evaluation and gives 0 (the tween shows its start).
#include "Engine/Timeline/PlayableBehaviour.h"
#include "Engine/Tween/AnimationCurve.h"
#include "Engine/Tween/TweenCurves.h"

namespace Hollowpine::Timeline::Tweens {

using Engine::TweenType;

// Where a tween's end value comes from.
enum class ValueSource { CurrentValue = 0, CustomValue = 1 };

class TweenSettings : public Engine::ClipBehaviour {
public:
    static constexpr float RightAngleInRads = Engine::TweenCurves::RightAngleInRads;

    TweenType tweenType = TweenType::Linear;
    Engine::AnimationCurve customCurve = Engine::TweenCurves::LinearCurve();

    [[nodiscard]] static const Engine::AnimationCurve& LinearCurve() { return Engine::TweenCurves::LinearCurve(); }
    [[nodiscard]] static const Engine::AnimationCurve& DecelerationCurve() { return Engine::TweenCurves::DecelerationCurve(); }
    [[nodiscard]] static const Engine::AnimationCurve& HarmonicCurve() { return Engine::TweenCurves::HarmonicCurve(); }

    [[nodiscard]] float EvaluateCurrentCurve(float t) const { return Engine::TweenCurves::Evaluate(tweenType, customCurve, t); }
    // The eased progress of a clip input (its local time over its duration).
    [[nodiscard]] float EvaluateAt(const Engine::ClipInput& input) const {
        return EvaluateCurrentCurve(static_cast<float>(input.Progress()));
    }
};

// A tween of one value between FromValue and ToValue; either end may instead be
// the target's value on the first frame of a playback.
template <class T>
class SinglePropertyTweenSettings : public TweenSettings {
public:
    ValueSource From = ValueSource::CurrentValue;
    ValueSource To = ValueSource::CurrentValue;
    T FromValue{};
    T ToValue{};

    // First frame of a playback: ends that follow the current value take it.
    void CaptureCurrentValue(const T& current) {
        if (From == ValueSource::CurrentValue) FromValue = current;
        if (To == ValueSource::CurrentValue) ToValue = current;
    }
    // FromValue + e × (ToValue − FromValue), not clamped.
    [[nodiscard]] T ValueAt(float eased) const { return FromValue + (ToValue - FromValue) * eased; }
};

} // namespace Hollowpine::Timeline::Tweens
