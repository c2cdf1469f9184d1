#pragma once
// Moves a transform along a spline path: fraction = From + e × (To − From) (not
// clamped), position = the path's point at that fraction of its length; with
// faceDirection the target's right axis follows the path. Full-weight clips only.
// The path is bound per clip by exposed reference, resolved when the graph is built.
#include "Engine/Core/Component.h"
#include "Engine/Spline/SplinePath.h"
#include "Engine/Timeline/ExposedReference.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/Tweens/TransformTweenMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

namespace Hollowpine::Timeline::Tweens {

// A spline path placed in the scene: its points are local to this object's transform.
class SplinePathComponent : public Engine::Component {
public:
    Engine::SplinePath path;
    [[nodiscard]] Engine::Vector3 EvaluatePosition(float fraction) const;
    [[nodiscard]] Engine::Vector3 EvaluateDirection(float fraction) const;
};

class SplineTweenSettings : public TweenSettings {
public:
    Engine::ExposedReference<SplinePathComponent> Spline;
    float From = 0;
    float To = 1;
    bool faceDirection = false;
    // The resolved path of this playback.
    Engine::Ref<SplinePathComponent> resolvedSpline;
};

class SplineTweenClip : public SettingsClip<SplineTweenSettings, Engine::ClipCaps::Extrapolation> {
protected:
    void Resolve(SplineTweenSettings& behaviour, const Engine::IExposedPropertyTable& resolver) override {
        behaviour.resolvedSpline = behaviour.Spline.Resolve(resolver);
    }
};

class SplineTweenMixer : public TransformTweenMixer {
public:
    using TransformTweenMixer::TransformTweenMixer;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame, Engine::SceneObject& target) override;
};

class SplineTweenTrack : public MixerTrack<SplineTweenClip, SplineTweenMixer> {
public:
    using MixerTrack::MixerTrack;
};

} // namespace Hollowpine::Timeline::Tweens
