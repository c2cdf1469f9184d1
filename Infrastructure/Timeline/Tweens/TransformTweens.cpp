/*
 * Applies the scale, rotation and spline tweens to a target's transform. Each Mix passes over
 * inputs below full weight or with other settings, then turns the clip's eased progress into a
 * value. Scale and spline write once per applicable clip, so the last one wins, while rotation
 * sums its clips and writes once after the loop.
 */
#include "Engine/Core/Transform.h"
#include "Infrastructure/Timeline/Tweens/Quaternion.h"
#include "Infrastructure/Timeline/Tweens/RotationTransformTweenTrack.h"
#include "Infrastructure/Timeline/Tweens/ScaleTransformTweenTrack.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"

#include <cmath>
#include <optional>

namespace Hollowpine::Timeline::Tweens {

void ScaleTransformTweenMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&,
                                   Engine::SceneObject& target) {
    for (const auto& input : inputs) {
        if (input.weight < 1) continue;
        auto* settings = input.As<ScaleTransformTweenSettings>();
        if (!settings) continue;
        // Clamping stops an overshooting curve from passing the end value: an eased 1.2 counts as
        // 1.
        const float eased = Engine::Mathf::Clamp01(settings->EvaluateAt(input));
        target.GetTransform().SetLocalScale(Engine::Vector3::Lerp(settings->from, settings->to, eased));
    }
}

void RotationTransformTweenMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&,
                                      Engine::SceneObject& target) {
    Engine::Transform& transform = target.GetTransform();
    const Quaternion r0 = Quaternion::Euler(transform.EulerAngles());
    // Starts at zero rather than the identity, so that only clips and the share of r0 added after
    // the loop count.
    Quaternion q{0, 0, 0, 0};
    float totalWeight = 0;
    std::optional<Engine::Vector3> childRotation;
    for (const auto& input : inputs) {
        if (input.weight < 1) continue;
        auto* settings = input.As<RotationTransformTweenSettings>();
        if (!settings) continue;
        const float eased = Engine::Mathf::Clamp01(settings->EvaluateAt(input));
        Quaternion p = Quaternion::Lerp(Quaternion::Euler(settings->from), Quaternion::Euler(settings->to), eased).Normalized();
        // Flips p to the same side as the sum; otherwise two quaternions for nearly the same
        // rotation could cancel out.
        if (Quaternion::Dot(q, p) < 0) p = -p;
        q = q + p * input.weight;
        totalWeight += input.weight;
        if (settings->childrenHorizonAlignment) {
            // Taken from the sum so far, so the last clip with alignment on decides. A tilt of (0,
            // 0, 30) gives the children (0, 0, -30).
            const Engine::Vector3 euler = q.Normalized().EulerAngles();
            childRotation = settings->isInRevertedXAxis ? euler : -euler;
        }
    }
    // One full-weight clip makes the factor 1 - 1 = 0 and r0 drops out; with no applicable clip
    // the factor is 1 and the present rotation is written back.
    const Quaternion rotation = (q + r0 * (1 - totalWeight)).Normalized();
    transform.SetEulerAngles(rotation.EulerAngles());
    if (childRotation) {
        for (const auto& child : target.Children())
            if (child->IsAlive()) child->GetTransform().SetLocalEulerAngles(*childRotation);
    }
}

Engine::Vector3 SplinePathComponent::EvaluatePosition(float fraction) const {
    return GetTransform().TransformPoint(path.EvaluatePosition(fraction));
}

Engine::Vector3 SplinePathComponent::EvaluateDirection(float fraction) const {
    const Engine::Vector3 local = path.EvaluateDirection(fraction);
    // Only x and y are transformed, and normalising removes the effect of the object's scale on
    // the length.
    const Engine::Vector2 world = GetTransform().LocalToWorld().ApplyVector(local.XY());
    return Engine::Vector3(world.Normalized().x, world.Normalized().y, 0);
}

void SplineTweenMixer::Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&, Engine::SceneObject& target) {
    for (const auto& input : inputs) {
        if (input.weight < 1) continue;
        auto* settings = input.As<SplineTweenSettings>();
        if (!settings) continue;
        auto* spline = settings->resolvedSpline.Get();
        if (!spline) continue;
        const float eased = settings->EvaluateAt(input);
        // From 0.2 to 0.8 at eased 0.5 gives 0.2 + 0.5 * 0.6 = 0.5; a From above To runs the path
        // backwards.
        const float fraction = settings->From + eased * (settings->To - settings->From);
        target.GetTransform().SetPosition(spline->EvaluatePosition(fraction));
        if (settings->faceDirection) {
            const Engine::Vector3 direction = spline->EvaluateDirection(fraction);
            Engine::Vector3 euler = target.GetTransform().EulerAngles();
            // Only the z angle is replaced, x and y are kept; a direction of (0, 1) gives 90
            // degrees.
            euler.z = std::atan2(direction.y, direction.x) * Engine::Mathf::Rad2Deg;
            target.GetTransform().SetEulerAngles(euler);
        }
    }
}

} // namespace Hollowpine::Timeline::Tweens
