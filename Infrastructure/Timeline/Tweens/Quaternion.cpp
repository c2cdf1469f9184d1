/*
 * Builds rotations from Euler angles, blends them and reads the angles back. Composition and
 * extraction depend on the same axis order, so a change to the product in Euler needs new formulas
 * in EulerAngles.
 */
#include "Infrastructure/Timeline/Tweens/Quaternion.h"

#include "Engine/Core/Log.h"

#include <cmath>

namespace Hollowpine::Timeline::Tweens {
namespace {

// The axis must have unit length to give a unit quaternion; 90 degrees about z gives about (0, 0,
// 0.707, 0.707).
Quaternion AxisAngle(float ax, float ay, float az, float degrees) {
    const float half = degrees * Engine::Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {ax * s, ay * s, az * s, std::cos(half)};
}

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Keeps rounding noise from reading as a full turn: -0.00001 becomes about 360 above and ends
    // as 0.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0;
    return wrapped;
}

} // namespace

Quaternion Quaternion::operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::Euler(Engine::Vector3 degrees) {
    // z first, then x, then y: q = qy * qx * qz.
    return AxisAngle(0, 1, 0, degrees.y) * AxisAngle(1, 0, 0, degrees.x) * AxisAngle(0, 0, 1, degrees.z);
}

Quaternion Quaternion::Normalized() const {
    const float length = std::sqrt(Dot(*this, *this));
    if (length < Engine::Mathf::Epsilon) {
        Engine::Log::Warning("Cannot normalize a quaternion with zero magnitude.");
        return Identity();
    }
    return *this * (1.0f / length);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Engine::Mathf::Clamp01(t);
    // q and -q are the same rotation, so negating b keeps the blend on the shorter arc.
    if (Dot(a, b) < 0) b = -b;
    return (a * (1 - t) + b * t).Normalized();
}

Engine::Vector3 Quaternion::EulerAngles() const {
    // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
    const float sinX = 2 * (w * x - y * z);
    float ex, ey, ez;
    // Near 90 degrees about x, the y and z turns act about the same line and cannot be told apart,
    // so y takes the whole turn and z becomes 0.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z)) * Engine::Mathf::Rad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * Engine::Mathf::Rad2Deg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * Engine::Mathf::Rad2Deg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * Engine::Mathf::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

} // namespace Hollowpine::Timeline::Tweens
