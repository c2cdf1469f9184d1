#pragma once
// Rotations for the rotation tween: built from Euler angles in degrees in the
// engine's order (about z, then x, then y), blended by normalised linear
// interpolation and turned back into Euler angles.
#include "Engine/Core/Math.h"

namespace Hollowpine::Timeline::Tweens {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    [[nodiscard]] static Quaternion Identity() { return {0, 0, 0, 1}; }
    [[nodiscard]] static Quaternion Euler(Engine::Vector3 degrees);
    // Lerps component-wise at t clamped to [0, 1], the short way round, then normalises.
    [[nodiscard]] static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    [[nodiscard]] static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Unit length; a zero quaternion logs a warning and becomes the identity.
    [[nodiscard]] Quaternion Normalized() const;
    // Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Engine::Vector3 EulerAngles() const;

    Quaternion operator*(Quaternion o) const;
    Quaternion operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    Quaternion operator+(Quaternion o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    Quaternion operator-() const { return {-x, -y, -z, -w}; }
};

} // namespace Hollowpine::Timeline::Tweens
