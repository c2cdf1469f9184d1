#include "Infrastructure/Characters/LipSync/SkeletonMouth.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Characters/LipSync/LipSyncAnimationsGenerator.h"
#include "Infrastructure/Characters/LipSync/SpokenLineAnimations.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

std::shared_ptr<SkeletonMouth> SkeletonMouth::Of(Engine::Skeletal::SkeletonRenderer* renderer) {
    if (!renderer) return nullptr;
    SpokenLineAnimations::Install();
    auto& mouth = renderer->GetSceneObject().GetOrAddComponent<SkeletonMouth>();
    mouth.renderer_ = renderer;
    return std::static_pointer_cast<SkeletonMouth>(mouth.shared_from_this());
}

bool SkeletonMouth::Start(const std::string& animation) {
    auto* renderer = renderer_.Get();
    auto* state = renderer ? renderer->State() : nullptr;
    if (!state) return false;
    const auto found = renderer->GetSkeleton()->Data().FindAnimation(animation);
    if (!found) return false;
    if (const auto current = state->GetCurrent(MouthTrack); current && current->animation == found) return true;
    // A new line or shape replaces the last at once: a mouth does not fade between lines.
    state->ClearTrack(MouthTrack);
    const auto entry = state->SetAnimation(MouthTrack, found, false);
    // Its time is the line's, set by whoever plays the line, not the skeleton's clock.
    entry->timeScale = 0;
    renderer->MarkDirty();
    return true;
}

bool SkeletonMouth::PlayLine(const LipSyncTimeline& line, float seconds) {
    const auto spoken = SpokenLineAnimations::LineOf(line.Source());
    if (!spoken) return false;
    // The skeletons carry one language's lines: a line of another brings its own.
    SpokenLineAnimations::Speaking(spoken->language);
    if (!Start(spoken->name)) return false;
    auto* renderer = renderer_.Get();
    renderer->State()->GetCurrent(MouthTrack)->trackTime = seconds;
    renderer->MarkDirty();
    return true;
}

void SkeletonMouth::SetMouthShape(MouthShape shape) {
    auto* renderer = renderer_.Get();
    auto* state = renderer ? renderer->State() : nullptr;
    if (!state) return;
    if (shape != MouthShape::X) {
        Start(LipSyncAnimationsGenerator::PoseName(shape));
        return;
    }
    if (!state->GetCurrent(MouthTrack)) return;
    state->ClearTrack(MouthTrack);
    // The rest pose, for whatever no animation below keys; those that do win again.
    if (const auto rest = renderer->GetSkeleton()->Data().FindAnimation(LipSyncAnimationsGenerator::PoseName(shape)))
        rest->Apply(*renderer->GetSkeleton(), -1, 0, false, nullptr, {});
    renderer->MarkDirty();
}

std::string SkeletonMouth::Playing() const {
    const auto* renderer = renderer_.Get();
    const auto* state = renderer ? renderer->State() : nullptr;
    const auto current = state ? state->GetCurrent(MouthTrack) : nullptr;
    return current ? current->animation->Name() : std::string();
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
