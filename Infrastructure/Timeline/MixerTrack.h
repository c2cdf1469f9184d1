#pragma once
// A track whose clips are all of one type and whose mixer is created over them.
#include "Engine/Timeline/TrackAsset.h"

#include <memory>
#include <vector>

namespace Hollowpine::Timeline {

template <class TClip, class TMixer>
class MixerTrack : public Engine::TrackAsset {
public:
    using ClipType = TClip;
    using MixerType = TMixer;
    using Engine::TrackAsset::TrackAsset;
    using Engine::TrackAsset::AddClip;

    // Places a new clip of the track's type; set its settings through the result.
    TClip& AddClip(double start, double duration) { return Engine::TrackAsset::AddClip<TClip>(start, duration); }

    [[nodiscard]] std::unique_ptr<Engine::TrackMixer> CreateTrackMixer(const std::vector<const Engine::TimelineClip*>& clips) override {
        auto mixer = std::make_unique<TMixer>(clips);
        Configure(*mixer);
        return mixer;
    }

protected:
    // Tracks with a post-playback setting copy it into the mixer here.
    virtual void Configure(TMixer&) {}
};

} // namespace Hollowpine::Timeline
