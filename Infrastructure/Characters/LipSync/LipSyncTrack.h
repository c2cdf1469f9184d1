#pragma once
// Moves a mouth along a line's cues while the line plays: told the line's time, it has
// the mouth play the line there (a skeleton plays the animation made from the cues), or,
// for a mouth that cannot, shows the cue's shape, telling it only of changes. When the
// line is over or stopped the mouth rests (X).
#include "Infrastructure/Characters/LipSync/LipSyncTimeline.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"

#include <optional>

namespace Hollowpine::Infrastructure::Characters::LipSync {

class LipSyncTrack {
  public:
    LipSyncTrack() = default;
    LipSyncTrack(LipSyncTimeline timeline, IMouth* mouth) : timeline_(std::move(timeline)), mouth_(mouth) {}

    [[nodiscard]] const LipSyncTimeline& Timeline() const { return timeline_; }
    // Shows the line at `seconds` from its start.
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
