/*
 * Declares the scale tween: the track pairs a clip type, which carries the end values, with the
 * mixer that reads them from its inputs and writes the scale.
 */
#pragma once
// Tweens a transform's local scale; full-weight clips only, per-axis lerp at the
// eased progress clamped to [0, 1].
#include "Engine/Core/Math.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/Tweens/TransformTweenMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

namespace Hollowpine::Timeline::Tweens {

class ScaleTransformTweenSettings : public TweenSettings {
public:
    // Both ends default to one, so a clip left at its defaults sets a scale of 1 on each axis.
    Engine::Vector3 from = Engine::Vector3::One();
    Engine::Vector3 to = Engine::Vector3::One();
};

class ScaleTransformTweenClip : public SettingsClip<ScaleTransformTweenSettings, Engine::ClipCaps::Extrapolation> {};

class ScaleTransformTweenMixer : public TransformTweenMixer {
public:
    using TransformTweenMixer::TransformTweenMixer;

protected:
    // Called by the base's ProcessFrame only when the target resolves to an object, so the
    // reference needs no null check.
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame, Engine::SceneObject& target) override;
};

class ScaleTransformTweenTrack : public MixerTrack<ScaleTransformTweenClip, ScaleTransformTweenMixer> {
public:
    using MixerTrack::MixerTrack;
};

} // namespace Hollowpine::Timeline::Tweens
