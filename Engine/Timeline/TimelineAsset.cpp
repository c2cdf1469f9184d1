/*
 * Collects tracks in the order added and derives the timeline's length from them.
 */
#include "Engine/Timeline/TimelineAsset.h"

#include "Engine/Core/Exceptions.h"

#include <algorithm>

namespace Engine {

void TimelineAsset::AddTrack(std::shared_ptr<TrackAsset> track) {
    if (!track) throw ArgumentNullException("track");
    tracks_.push_back(std::move(track));
}

TrackAsset* TimelineAsset::FindTrack(const std::string& name) const {
    for (const auto& track : tracks_)
        if (track->Name() == name) return track.get();
    return nullptr;
}

double TimelineAsset::Duration() const {
    // A fixed duration wins even over longer content. Otherwise tracks ending at 2 and 5 give 5,
    // muted ones included.
    if (fixedDuration_) return *fixedDuration_;
    double end = 0;
    for (const auto& track : tracks_) end = std::max(end, track->End());
    return end;
}

} // namespace Engine
