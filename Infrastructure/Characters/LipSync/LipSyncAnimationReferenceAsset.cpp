/*
 * Builds a shared line reference by moving the three texts into place; the dialog text stays empty
 * and the timeline has no cues and zero duration until a caller fills them in.
 */
#include "Infrastructure/Characters/LipSync/LipSyncAnimationReferenceAsset.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

std::shared_ptr<LipSyncAnimationReferenceAsset>
LipSyncAnimationReferenceAsset::CreateWith(std::string skeletonDataAsset, std::string animationName,
                                           std::string audioClip) {
    auto asset = std::make_shared<LipSyncAnimationReferenceAsset>();
    asset->skeletonDataAsset = std::move(skeletonDataAsset);
    asset->SetAnimationName(std::move(animationName));
    asset->audioClip = std::move(audioClip);
    return asset;
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
