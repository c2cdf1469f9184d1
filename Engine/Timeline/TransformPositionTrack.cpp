/*
 * Turns time-sorted position keys into a blended local position for a bound object.
 * CreateBehaviour gives each behaviour its own copy of the clip's keys, and the track supplies one
 * mixer that evaluates the weighted behaviours and writes the result. Clip and behaviour share one
 * key lookup, so equal keys and times give equal positions.
 */
#include "Engine/Timeline/TransformPositionTrack.h"

#include "Engine/Timeline/BindingTarget.h"

#include <algorithm>

namespace Engine {
namespace {

// The search needs keys sorted by time. AddKey keeps that order, but code that fills the public
// vector directly must sort it itself.
Vector3 EvaluateKeys(const std::vector<PositionKey>& keys, double localTime) {
    if (keys.empty()) return {};
    if (localTime <= keys.front().time) return keys.front().position;
    if (localTime >= keys.back().time) return keys.back().position;
    // Finds the first key strictly later than localTime. With keys at 0, 1 and 3, localTime 1.5
    // gives previous 1, next 3 and progress 0.25.
    auto next = std::upper_bound(keys.begin(), keys.end(), localTime,
                                 [](double t, const PositionKey& k) { return t < k.time; });
    auto previous = next - 1;
    const double span = next->time - previous->time;
    const float progress = span > 0 ? static_cast<float>((localTime - previous->time) / span) : 1.0f;
    return Vector3::LerpUnclamped(previous->position, next->position, Easing::Evaluate(next->ease, progress));
}

// The behaviour of a position clip: its own copy of the keys.
class PositionClipBehaviour final : public ClipBehaviour {
public:
    explicit PositionClipBehaviour(std::vector<PositionKey> keys) : keys_(std::move(keys)) {}
    [[nodiscard]] Vector3 Evaluate(double localTime) const { return EvaluateKeys(keys_, localTime); }

private:
    std::vector<PositionKey> keys_;
};

class PositionMixer final : public TrackMixer {
public:
    void ProcessFrame(std::span<const ClipInput> inputs, const FrameData&, Object* binding) override {
        SceneObject* object = ResolveBindingObject(binding);
        if (!object) return;
        Transform& transform = object->GetTransform();
        const Vector3 present = transform.LocalPosition();
        float total = 0;
        Vector3 sum;
        for (const auto& input : inputs) {
            if (input.weight <= 0) continue;
            const auto* behaviour = input.As<PositionClipBehaviour>();
            if (!behaviour) continue;
            sum += behaviour->Evaluate(input.localTime) * input.weight;
            total += input.weight;
        }
        if (total <= 0) return;
        // The position read above takes the weight the clips leave: weights 0.25 and 0.5 leave it
        // 0.25. The max keeps that share from turning negative when the total exceeds 1.
        transform.SetLocalPosition(sum + present * std::max(0.0f, 1 - total));
    }
};

} // namespace

TransformPositionClip& TransformPositionClip::AddKey(double time, Vector3 position, Ease ease) {
    PositionKey key{time, position, ease};
    // A key with an equal time goes after those already there.
    auto at = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const PositionKey& k) { return t < k.time; });
    keys.insert(at, key);
    return *this;
}

Vector3 TransformPositionClip::Evaluate(double localTime) const { return EvaluateKeys(keys, localTime); }

std::unique_ptr<ClipBehaviour> TransformPositionClip::CreateBehaviour(const IExposedPropertyTable&) {
    return std::make_unique<PositionClipBehaviour>(keys);
}

std::unique_ptr<TrackMixer> TransformPositionTrack::CreateTrackMixer(const std::vector<const TimelineClip*>&) {
    return std::make_unique<PositionMixer>();
}

} // namespace Engine
