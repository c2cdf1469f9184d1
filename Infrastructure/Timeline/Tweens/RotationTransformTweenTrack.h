#pragma once
// Tweens a transform's world rotation between two sets of Euler angles (degrees).
// Only full-weight clips apply; with childrenHorizonAlignment the target's direct
// children are given the opposite rotation, so they stay level while the parent
// tilts (the same rotation instead with isInRevertedXAxis, for mirrored parents).
#include "Engine/Core/Math.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/Tweens/TransformTweenMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

namespace Hollowpine::Timeline::Tweens {

class RotationTransformTweenSettings : public TweenSettings {
public:
    Engine::Vector3 from{};
    Engine::Vector3 to{};
    bool childrenHorizonAlignment = true;
    bool isInRevertedXAxis = false;
};

class RotationTransformTweenClip : public SettingsClip<RotationTransformTweenSettings, Engine::ClipCaps::Extrapolation> {};

class RotationTransformTweenMixer : public TransformTweenMixer {
public:
    using TransformTweenMixer::TransformTweenMixer;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame, Engine::SceneObject& target) override;
};

class RotationTransformTweenTrack : public MixerTrack<RotationTransformTweenClip, RotationTransformTweenMixer> {
public:
    using MixerTrack::MixerTrack;
};

} // namespace Hollowpine::Timeline::Tweens
