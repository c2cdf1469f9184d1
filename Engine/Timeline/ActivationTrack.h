#pragma once
// Keeps the bound scene object active while the timeline is inside one of the
// track's clips and inactive outside them. When the graph is torn down the object
// is left as the post-playback state says.
#include "Engine/Timeline/TrackAsset.h"

namespace Engine {

class SceneObject;

enum class ActivationPostPlayback { Active, Inactive, Revert, LeaveAsIs };

class ActivationClip : public ClipAsset {
public:
    [[nodiscard]] std::unique_ptr<ClipBehaviour> CreateBehaviour(const IExposedPropertyTable&) override;
};

class ActivationTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    ActivationPostPlayback postPlaybackState = ActivationPostPlayback::LeaveAsIs;
    // Adds an activation clip; returns its placement.
    TimelineClip& AddActiveClip(double start, double duration);
    [[nodiscard]] std::unique_ptr<TrackMixer> CreateTrackMixer(const std::vector<const TimelineClip*>& clips) override;
};

} // namespace Engine
