#pragma once
// Moves a mouth along a line's cues while the line plays: told the line's time, it shows
// the cue's shape there, and rests the mouth (X) when the line is over or stopped. It
// tells the mouth only of changes.
#include "Infrastructure/Characters/LipSync/LipSyncTimeline.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"

#include <optional>

namespace Hollowpine::Infrastructure::Characters::LipSync {

class LipSyncTrack {
  public:
    LipSyncTrack() = default;
    LipSyncTrack(LipSyncTimeline timeline, IMouth* mouth) : timeline_(std::move(timeline)), mouth_(mouth) {}

    [[nodiscard]] const LipSyncTimeline& Timeline() const { return timeline_; }
    // Shows the shape at `seconds` from the line's start.
    void Evaluate(float seconds);
    // Rests the mouth; the track shows nothing more until evaluated again.
    void Stop();

  private:
    void Show(MouthShape shape);

    LipSyncTimeline timeline_;
    IMouth* mouth_ = nullptr;
    std::optional<MouthShape> shown_;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
