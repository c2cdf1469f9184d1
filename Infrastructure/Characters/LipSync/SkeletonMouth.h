#pragma once
// A skeleton's mouth as a speaking line moves it: the line plays as the animation made
// from its cues (SpokenLineAnimations), on a track of its own above every other, its time
// set from the line's so that the mouth keeps to the sound. A line the skeleton carries
// no animation for shows the pose of each cue's shape ("pose_lip_sync_A"...) instead. At
// rest (X) the mouth takes the rest pose and the track is emptied, so the idle or happy
// animation below has the mouth again.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Characters/LipSync/Mouth.h"

#include <memory>
#include <string>

namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Infrastructure::Characters::LipSync {

class SkeletonMouth final : public Engine::Component, public IMouth {
  public:
    // Above the tracks the timelines drive (10 by default).
    static constexpr int MouthTrack = 20;

    // The mouth of a skeleton, added beside its renderer once; null without a renderer.
    // The first one has every skeleton carry the spoken lines.
    [[nodiscard]] static std::shared_ptr<SkeletonMouth> Of(Engine::Skeletal::SkeletonRenderer* renderer);

    void SetMouthShape(MouthShape shape) override;
    bool PlayLine(const LipSyncTimeline& line, float seconds) override;
    // The animation the mouth track plays (a line's or a pose's); empty at rest.
    [[nodiscard]] std::string Playing() const;

  private:
    // Plays an animation of the data on the mouth track from its start, without a fade.
    bool Start(const std::string& animation);

    Engine::Ref<Engine::Skeletal::SkeletonRenderer> renderer_;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
