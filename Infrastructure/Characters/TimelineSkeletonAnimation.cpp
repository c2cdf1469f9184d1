/*
 * Runs a character's animation in two passes per frame. Update advances the renderer by the
 * frame's time, and LateUpdate advances it by zero and renews the pose, picking up entry times set
 * in between. Both passes hand over timelineTrackEntries, the entries whose clock belongs to a
 * timeline. SetAnimation puts an entry in that set and StopAnimation takes it out, so an entry
 * that is never stopped stays registered and alive as long as this component.
 */
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <algorithm>

namespace Hollowpine::Infrastructure::Characters {

Engine::Skeletal::SkeletonRenderer* TimelineSkeletonAnimation::SkeletonAnimation() const {
    if (auto* set = skeletonAnimation.Get()) return set;
    return GetSceneObject().GetComponent<Engine::Skeletal::SkeletonRenderer>();
}

Engine::Skeletal::AnimationState* TimelineSkeletonAnimation::AnimationState() const {
    auto* renderer = SkeletonAnimation();
    return renderer ? renderer->State() : nullptr;
}

void TimelineSkeletonAnimation::Start() {
    if (auto* renderer = SkeletonAnimation()) renderer->autoUpdate = false;
}

void TimelineSkeletonAnimation::Update() {
    auto* renderer = SkeletonAnimation();
    if (!renderer) return;
    // Set again every frame because Start only reaches the renderer present at that moment; one
    // assigned later would keep updating itself as well.
    renderer->autoUpdate = false;
    renderer->Advance(Engine::Time::DeltaTime(), timelineTrackEntries);
}

void TimelineSkeletonAnimation::LateUpdate() {
    auto* renderer = SkeletonAnimation();
    if (!renderer) return;
    // After the timelines set their entries' times: the pose of this very frame. Without
    // a timeline at work the character's own held poses keep their rhythm.
    renderer->Advance(0, timelineTrackEntries);
    if (timelineTrackEntries.empty()) renderer->RefreshIfDue(Engine::Time::DeltaTime());
    else renderer->Refresh();
}

std::shared_ptr<Engine::Skeletal::TrackEntry> TimelineSkeletonAnimation::SetAnimation(
    int trackIndex, const SkeletonAnimationSettings& settings) {
    auto* renderer = SkeletonAnimation();
    if (!renderer) return nullptr;
    auto entry = renderer->Play(trackIndex, settings.AnimationName, settings.Loop);
    if (!entry) return nullptr;
    entry->eventThreshold = settings.EventThreshold;
    entry->drawOrderThreshold = settings.DrawOrderThreshold;
    entry->attachmentThreshold = settings.AttachmentThreshold;
    // Without CustomDuration the entry keeps the mix duration Play gave it and MixDuration is
    // ignored.
    if (settings.CustomDuration) entry->mixDuration = settings.MixDuration;
    timelineTrackEntries.insert(entry.get());
    held.insert(entry);
    return entry;
}

std::shared_ptr<Engine::Skeletal::TrackEntry> TimelineSkeletonAnimation::SetEmptyAnimation(int trackIndex,
                                                                                           float mixDuration) {
    auto* state = AnimationState();
    if (!state) return nullptr;
    // This entry is not registered as driven, so Update's frame time is what moves it.
    auto entry = state->SetEmptyAnimation(trackIndex, mixDuration);
    SkeletonAnimation()->Refresh();
    return entry;
}

void TimelineSkeletonAnimation::StopAnimation(const std::shared_ptr<Engine::Skeletal::TrackEntry>& trackEntry,
                                              float mixDuration, float delay) {
    if (!trackEntry) return;
    // Released before the checks below, so an entry already replaced on its track is still
    // forgotten.
    timelineTrackEntries.erase(trackEntry.get());
    held.erase(trackEntry);
    auto* state = AnimationState();
    if (!state || state->GetCurrent(trackEntry->trackIndex) != trackEntry) return;
    trackEntry->loop = false;
    // With looping off, this is the animation's end. For a duration of 2 and a delay of 0.5 the
    // empty animation is queued at 2.5; a zero or negative delay gives 2.0001, just past the
    // current time.
    trackEntry->trackTime = trackEntry->animation->Duration();
    // Queued delays count in the entry's own track time.
    state->AddEmptyAnimation(trackEntry->trackIndex, mixDuration, trackEntry->trackTime + std::max(delay, 1e-4f));
    SkeletonAnimation()->Refresh();
}

std::string TimelineSkeletonAnimation::StateText() const {
    std::string text = "Skeleton Animation State: \n";
    if (auto* state = AnimationState())
        for (int track = 0; track < state->TrackCount(); ++track)
            if (auto entry = state->GetCurrent(track))
                text += "[" + std::to_string(track) + "]: " + entry->ToString() + "\n";
    return text;
}

} // namespace Hollowpine::Infrastructure::Characters
