/*
 * Feeds the non-null lines to one generator, so the pose animations are looked up once for them
 * all; null entries are passed over without an error.
 */
#include "Infrastructure/Characters/LipSync/LipSyncSkeletonDataModifier.h"

#include "Infrastructure/Characters/LipSync/LipSyncAnimationsGenerator.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

int LipSyncSkeletonDataModifier::Apply(Engine::Skeletal::SkeletonData& skeletonData) const {
    LipSyncAnimationsGenerator generator(skeletonData);
    int added = 0;
    for (const auto& line : lipSyncAnimations)
        if (line && generator.AddAnimationForLipSyncTimeline(*line)) ++added;
    return added;
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
