#pragma once
// Makes the animation of a spoken line from its mouth cues and the character's nine pose
// animations, one per mouth shape ("pose_lip_sync_A" .. "pose_lip_sync_H",
// "pose_lip_sync_X" at rest), so that the line plays like any other animation of the
// skeleton. The rest pose says what the line's animation keys: for each of its
// attachment, rotation, translation and scale timelines the line gets one of the same
// kind over the same slot or bone, with a key at the start of every cue holding that
// cue's pose (the value of the pose's first key). Attachments switch at the keys, bone
// values move linearly from one cue's pose to the next. The animation lasts as long as
// the recording and replaces one of the same name.
#include "Infrastructure/Characters/LipSync/LipSyncAnimationReferenceAsset.h"
#include "Infrastructure/Characters/LipSync/MouthShape.h"

#include <array>
#include <memory>
#include <string>

namespace Engine::Skeletal {
class Animation;
class SkeletonData;
} // namespace Engine::Skeletal

namespace Hollowpine::Infrastructure::Characters::LipSync {

class LipSyncAnimationsGenerator {
  public:
    explicit LipSyncAnimationsGenerator(Engine::Skeletal::SkeletonData& skeletonData);

    // The name of a shape's pose animation ("pose_lip_sync_A").
    [[nodiscard]] static std::string PoseName(MouthShape shape);
    // The pose of a shape in this data; null when the data has none.
    [[nodiscard]] const std::shared_ptr<Engine::Skeletal::Animation>& Pose(MouthShape shape) const;

    // Adds (or replaces) the line's animation. False, with one error naming the skeleton,
    // the line and what is wrong, and nothing added, for a line without cues or whose cues
    // use a shape the skeleton has no pose for (the rest pose always: it is the template).
    // A pose lacking one of the rest pose's timelines holds the rest value there.
    bool AddAnimationForLipSyncTimeline(const LipSyncAnimationReferenceAsset& lipSyncAnimation);

  private:
    Engine::Skeletal::SkeletonData& skeletonData_;
    std::array<std::shared_ptr<Engine::Skeletal::Animation>, AllMouthShapes.size()> mouthShapePosesMap_;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
