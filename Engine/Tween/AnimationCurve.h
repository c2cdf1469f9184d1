#pragma once
// A keyframed curve: keys of (time, value, in-tangent, out-tangent), evaluated as cubic
// Hermite segments between neighbouring keys. Before the first key the curve holds the
// first key's value, after the last key the last key's value. A segment whose tangent
// on either side is infinite holds its left key's value (a step).
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace Engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key (value per unit of time)
    float outTangent = 0; // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are kept sorted by time.
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line between two points (tangents equal to its slope).
    [[nodiscard]] static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A smooth S between two points (flat at both ends).
    [[nodiscard]] static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // A flat line over the given time range.
    [[nodiscard]] static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // The curve's value at `time`; an empty curve gives 0.
    [[nodiscard]] float Evaluate(float time) const;

    // Inserts a key in time order and returns its index; -1 when a key already has that time.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value}); }
    void RemoveKey(std::size_t index);
    // Replaces key `index`; the keys are re-sorted. Returns the key's new index.
    std::size_t MoveKey(std::size_t index, Keyframe key);

    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return keys_; }
    [[nodiscard]] std::size_t Length() const { return keys_.size(); }
    [[nodiscard]] const Keyframe& operator[](std::size_t index) const { return keys_[index]; }

    bool operator==(const AnimationCurve&) const = default;

private:
    void Sort();
    std::vector<Keyframe> keys_;
};

} // namespace Engine
