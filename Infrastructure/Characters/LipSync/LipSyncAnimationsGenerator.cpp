#include "Infrastructure/Characters/LipSync/LipSyncAnimationsGenerator.h"

#include "Engine/Core/Log.h"
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/SkeletonData.h"

#include <algorithm>
#include <vector>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

using namespace Engine::Skeletal;

// The pose's timeline over the same slot or bone as the rest pose's `like`; null if none.
const Timeline* Matching(const Animation* pose, const Timeline& like) {
    if (!pose) return nullptr;
    for (const auto& timeline : pose->Timelines())
        if (timeline->PropertyId() == like.PropertyId()) return timeline.get();
    return nullptr;
}

// One timeline of the line: the rest pose's `rest`, keyed at every cue from the cue's pose.
std::unique_ptr<Timeline> Keyed(const Timeline& rest, const std::vector<MouthCue>& cues,
                                const std::array<std::shared_ptr<Animation>, AllMouthShapes.size()>& poses) {
    const int n = static_cast<int>(cues.size());
    const auto pose = [&](int i) { return poses[static_cast<std::size_t>(cues[static_cast<std::size_t>(i)].shape)]; };
    // A pose without the timeline holds the rest pose's value: an unset key would sit at
    // time 0 in the middle of the line and show nothing.
    const auto from = [&](int i) {
        const auto* found = Matching(pose(i).get(), rest);
        return found && found->FrameCount() > 0 ? found : &rest;
    };
    switch (rest.Kind()) {
    case TimelineKind::Attachment: {
        auto timeline = std::make_unique<AttachmentTimeline>(rest.Target());
        for (int i = 0; i < n; ++i) {
            timeline->times.push_back(cues[static_cast<std::size_t>(i)].start);
            timeline->names.push_back(static_cast<const AttachmentTimeline*>(from(i))->names.front());
        }
        return timeline;
    }
    case TimelineKind::Rotate: {
        auto timeline = std::make_unique<RotateTimeline>(n, rest.Target());
        for (int i = 0; i < n; ++i)
            timeline->SetFrame(i, cues[static_cast<std::size_t>(i)].start,
                               TimelineValues::GetValueFor(*static_cast<const RotateTimeline*>(from(i)), 0));
        TimelineValues::SetLinearInterpolationForAllKeyFrames(*timeline, n);
        return timeline;
    }
    case TimelineKind::Translate:
    case TimelineKind::Scale: {
        std::unique_ptr<TranslateTimeline> timeline = rest.Kind() == TimelineKind::Scale
                                                          ? std::make_unique<ScaleTimeline>(n, rest.Target())
                                                          : std::make_unique<TranslateTimeline>(n, rest.Target());
        for (int i = 0; i < n; ++i) {
            const auto value = TimelineValues::GetValueFor(*static_cast<const TranslateTimeline*>(from(i)), 0);
            timeline->SetFrame(i, cues[static_cast<std::size_t>(i)].start, value.x, value.y);
        }
        TimelineValues::SetLinearInterpolationForAllKeyFrames(*timeline, n);
        return timeline;
    }
    default:
        // Colours, draw order and events are not part of a mouth's pose.
        return nullptr;
    }
}

} // namespace

LipSyncAnimationsGenerator::LipSyncAnimationsGenerator(SkeletonData& skeletonData) : skeletonData_(skeletonData) {
    for (const auto shape : AllMouthShapes)
        mouthShapePosesMap_[static_cast<std::size_t>(shape)] = skeletonData_.FindAnimation(PoseName(shape));
}

std::string LipSyncAnimationsGenerator::PoseName(MouthShape shape) { return std::string("pose_lip_sync_") + Letter(shape); }

const std::shared_ptr<Animation>& LipSyncAnimationsGenerator::Pose(MouthShape shape) const {
    return mouthShapePosesMap_[static_cast<std::size_t>(shape)];
}

bool LipSyncAnimationsGenerator::AddAnimationForLipSyncTimeline(const LipSyncAnimationReferenceAsset& lipSyncAnimation) {
    const auto& name = lipSyncAnimation.AnimationName();
    const auto& cues = lipSyncAnimation.lipSyncTimeline.Cues();
    const auto fail = [&](const std::string& why) {
        Engine::Log::Error("[LipSync]: " + skeletonData_.name + " gets no animation for the line '" + name + "': " + why);
        return false;
    };
    if (cues.empty()) return fail("it has no mouth cues");
    // The rest pose is the template, whatever the cues use.
    if (!Pose(MouthShape::X)) return fail("the skeleton has no animation '" + PoseName(MouthShape::X) + "'");
    for (const auto& cue : cues) {
        if (!Pose(cue.shape)) return fail("the skeleton has no animation '" + PoseName(cue.shape) + "'");
    }

    auto animation = std::make_shared<Animation>(name, lipSyncAnimation.Duration());
    for (const auto& rest : Pose(MouthShape::X)->Timelines()) {
        if (rest->FrameCount() == 0) continue;
        if (auto timeline = Keyed(*rest, cues, mouthShapePosesMap_)) animation->Timelines().push_back(std::move(timeline));
    }
    // One animation per name, even where the data held two.
    std::erase_if(skeletonData_.animations, [&name](const auto& held) { return held && held->Name() == name; });
    skeletonData_.animations.push_back(std::move(animation));
    return true;
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
