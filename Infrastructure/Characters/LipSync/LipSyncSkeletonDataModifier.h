#pragma once
// The spoken lines a character's skeleton data carries as animations: applied as the data
// is read (Engine::Skeletal::SkeletonRenderer::AddDataModifier), it adds one animation per
// line, made from the line's cues and the skeleton's pose animations. Applying it again
// replaces those animations: one per line.
#include "Infrastructure/Characters/LipSync/LipSyncAnimationReferenceAsset.h"

#include <memory>
#include <vector>

namespace Engine::Skeletal {
class SkeletonData;
}

namespace Hollowpine::Infrastructure::Characters::LipSync {

class LipSyncSkeletonDataModifier {
  public:
    // The skeleton file it is meant for; empty: whatever data it is applied to.
    std::string skeletonDataAsset;
    std::vector<std::shared_ptr<const LipSyncAnimationReferenceAsset>> lipSyncAnimations;

    // Adds the lines in order; returns how many got their animation (the others are named
    // in one error each).
    int Apply(Engine::Skeletal::SkeletonData& skeletonData) const;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
