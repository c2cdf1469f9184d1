#pragma once
// What a speaking line moves: a character's mouth. Every mouth can be told which of the
// nine shapes to show (the koala figure of the user interface, Multiplication/UI/KoalaMouth,
// swaps its pictures); a mouth that plays a whole line itself (a skeleton playing the
// animation made from the line's cues, SkeletonMouth) says so when the line is played.
#include "Infrastructure/Characters/LipSync/LipSyncTimeline.h"
#include "Infrastructure/Characters/LipSync/MouthShape.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

class IMouth {
  public:
    virtual ~IMouth() = default;
    virtual void SetMouthShape(MouthShape shape) = 0;
    // Shows the line `seconds` from its start, every frame while it plays; false when this
    // mouth cannot play the line itself, and is then told the shapes of its cues instead.
    virtual bool PlayLine(const LipSyncTimeline& /*line*/, float /*seconds*/) { return false; }
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
