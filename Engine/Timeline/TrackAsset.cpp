/*
 * Stores a track's clips, finds where the last one ends and turns overlaps between blending clips
 * into cross-fade lengths.
 */
#include "Engine/Timeline/TrackAsset.h"

#include "Engine/Core/Exceptions.h"

#include <algorithm>

namespace Engine {

TimelineClip& TrackAsset::AddClip(std::shared_ptr<ClipAsset> asset, double start, double duration) {
    if (!asset) throw ArgumentNullException("asset");
    // Zero is accepted; only negative lengths are refused.
    if (duration < 0) throw ArgumentOutOfRangeException("duration");
    TimelineClip clip;
    clip.asset = std::move(asset);
    clip.start = start;
    clip.duration = duration;
    clips_.push_back(std::move(clip));
    return clips_.back();
}

double TrackAsset::End() const {
    double end = 0;
    for (const auto& clip : clips_) end = std::max(end, clip.End());
    return end;
}

void TrackAsset::UpdateBlends() {
    // Cleared first because the loop below only ever raises these values, so an old overlap would
    // otherwise remain.
    for (auto& clip : clips_) clip.blendInDuration = clip.blendOutDuration = 0;
    for (auto& a : clips_) {
        if (!HasCaps(a.asset->ClipCapabilities(), ClipCaps::Blending)) continue;
        for (auto& b : clips_) {
            if (&a == &b || !HasCaps(b.asset->ClipCapabilities(), ClipCaps::Blending)) continue;
            // b starts inside a and ends after it: a fades out while b fades in.
            if (b.start > a.start && b.start < a.End() && b.End() > a.End()) {
                // For a from 0 to 2 and b from 1.5 to 4, both fade over 0.5. Clips with equal
                // starts, or one lying wholly inside the other, get no blend.
                const double overlap = a.End() - b.start;
                a.blendOutDuration = std::max(a.blendOutDuration, overlap);
                b.blendInDuration = std::max(b.blendInDuration, overlap);
            }
        }
    }
}

// By default there is no mixer; the player then runs just the clips' behaviours.
std::unique_ptr<TrackMixer> TrackAsset::CreateTrackMixer(const std::vector<const TimelineClip*>&) { return nullptr; }

} // namespace Engine
