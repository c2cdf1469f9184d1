#pragma once
// Moves the bound object's local position through keyframes. Each clip holds
// keys in its own time; between two keys the position follows the later key's
// ease (Linear by default). Overlapping clips blend by weight with the position
// present before the track applied.
#include "Engine/Core/Math.h"
#include "Engine/Timeline/TrackAsset.h"
#include "Engine/Tween/Ease.h"

#include <vector>

namespace Engine {

struct PositionKey {
    double time = 0;
    Vector3 position;
    Ease ease = Ease::Linear; // how the segment arriving at this key is eased
};

class TransformPositionClip : public ClipAsset {
public:
    std::vector<PositionKey> keys;

    TransformPositionClip& AddKey(double time, Vector3 position, Ease ease = Ease::Linear);
    // The position at a local time (the first or last key outside them).
    [[nodiscard]] Vector3 Evaluate(double localTime) const;

    [[nodiscard]] std::unique_ptr<ClipBehaviour> CreateBehaviour(const IExposedPropertyTable&) override;
    [[nodiscard]] ClipCaps ClipCapabilities() const override { return ClipCaps::Blending | ClipCaps::ClipIn | ClipCaps::SpeedMultiplier; }
};

class TransformPositionTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    [[nodiscard]] std::unique_ptr<TrackMixer> CreateTrackMixer(const std::vector<const TimelineClip*>& clips) override;
};

} // namespace Engine
