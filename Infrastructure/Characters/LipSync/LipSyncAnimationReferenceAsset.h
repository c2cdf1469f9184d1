#pragma once
// A spoken line as an animation of a character's skeleton: the skeleton it belongs to,
// the name the animation made from the line takes (the line's own: "Level.OutOfLives"),
// the recording, its text for whoever writes the lines, and the line's mouth cues.
#include "Infrastructure/Characters/LipSync/LipSyncTimeline.h"

#include <memory>
#include <string>

namespace Hollowpine::Infrastructure::Characters::LipSync {

class LipSyncAnimationReferenceAsset {
  public:
    // The skeleton file whose data gets the animation (Skeletons/koala.json); empty: any.
    std::string skeletonDataAsset;
    // The recording (Voices/de/Level.OutOfLives.ogg).
    std::string audioClip;
    std::string dialogText;
    LipSyncTimeline lipSyncTimeline;

    [[nodiscard]] const std::string& AnimationName() const { return animationName_; }
    void SetAnimationName(std::string name) { animationName_ = std::move(name); }
    // Seconds of the recording, as its cues say.
    [[nodiscard]] float Duration() const { return lipSyncTimeline.Duration(); }

    // A new reference with those three values and no cues yet.
    [[nodiscard]] static std::shared_ptr<LipSyncAnimationReferenceAsset>
    CreateWith(std::string skeletonDataAsset, std::string animationName, std::string audioClip);

  private:
    std::string animationName_;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
