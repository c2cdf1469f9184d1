/*
 * Stores keys in time order and interpolates between neighbours with cubic Hermite polynomials.
 * The constructors sort once, while adding and moving keys insert at the searched position, so
 * evaluation can rely on a binary search. The factories only choose keys and tangents; the curve's
 * shape comes from Evaluate.
 */
#include "Engine/Tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the slope, so a single key with the start value is
    // returned and valueEnd is dropped.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    const float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe{timeStart, valueStart, slope, slope}, Keyframe{timeEnd, valueEnd, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe{timeStart, valueStart}};
    // The two-value Keyframe leaves both tangents at 0, which flattens the ends. From (0, 0) to
    // (1, 1), time 0.25 gives 0.15625.
    return AnimationCurve{Keyframe{timeStart, valueStart}, Keyframe{timeEnd, valueEnd}};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return EaseInOut(timeStart, value, timeEnd, value);
}

void AnimationCurve::Sort() {
    // A stable sort keeps keys of equal time in the order given; the last of them starts the
    // following segment.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The first key after `time`; it exists and is not the first key, by the checks above.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    const double dt = static_cast<double>(k1.time) - k0.time;
    if (dt <= 0) return k1.value;
    // An infinite tangent would turn the polynomial into infinity or NaN, so the left value is
    // held until the next key's time.
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;

    const double s = (time - k0.time) / dt;
    const double s2 = s * s, s3 = s2 * s;
    const double h00 = 2 * s3 - 3 * s2 + 1;
    const double h10 = s3 - 2 * s2 + s;
    const double h01 = -2 * s3 + 3 * s2;
    const double h11 = s3 - s2;
    // Tangents are slopes per unit of time; the Hermite basis is over s in [0, 1], hence × dt.
    return static_cast<float>(h00 * k0.value + h10 * k0.outTangent * dt + h01 * k1.value + h11 * k1.inTangent * dt);
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // lower_bound stops at the first key not earlier than the new one, so checking this one place
    // finds any duplicate. Times are compared exactly.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto inserted = keys_.insert(at, key);
    return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(std::size_t index) {
    if (index < keys_.size()) keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
}

// Erases before searching, so the result counts positions without the old key: with times 0, 1, 2,
// moving index 0 to 1.5 returns 1. Unlike AddKey, it accepts a time already in use and places the
// key after its equals.
std::size_t AnimationCurve::MoveKey(std::size_t index, Keyframe key) {
    if (index >= keys_.size()) return index;
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(index));
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    return static_cast<std::size_t>(keys_.insert(at, key) - keys_.begin());
}

} // namespace Engine
