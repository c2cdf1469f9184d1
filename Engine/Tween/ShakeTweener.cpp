#include "Engine/Tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
constexpr double TwoPi = 6.283185307179586;
// Per-axis frequency factors: unrelated enough that the axes do not move in step.
constexpr double FrequencyFactor[3] = {1.0, 1.31, 0.87};
} // namespace

ShakeTweener::ShakeTweener(Getter getter, Setter setter, Vector3 strength, float duration, float vibrato)
    : Tweener(duration, Ease::Linear), getter_(std::move(getter)), setter_(std::move(setter)),
      strength_{std::fabs(strength.x), std::fabs(strength.y), std::fabs(strength.z)},
      vibrato_(std::max(0.0f, vibrato)) {}

void ShakeTweener::OnBegin() { origin_ = getter_ ? getter_() : Vector3{}; }

Vector3 ShakeTweener::OffsetAt(float p, float e) const {
    const double envelope = std::clamp(1.0 - static_cast<double>(e), 0.0, 1.0);
    const double seconds = static_cast<double>(p) * Duration();
    const float strength[3] = {strength_.x, strength_.y, strength_.z};
    float offset[3];
    for (int axis = 0; axis < 3; ++axis) {
        // Every sine starts at 0, so the shake leaves the origin without a jump.
        const double wave = std::sin(TwoPi * vibrato_ * FrequencyFactor[axis] * seconds);
        offset[axis] = static_cast<float>(strength[axis] * envelope * wave);
    }
    return {offset[0], offset[1], offset[2]};
}

void ShakeTweener::Apply(float p, float e) {
    if (!setter_) return;
    if (p >= 1.0f) {
        setter_(origin_); // exactly back at the start
        return;
    }
    setter_(origin_ + OffsetAt(p, e));
}

} // namespace Engine
