#pragma once
// Hands a character's animation clock to the timeline: the component advances the
// skeleton itself every frame, except the track entries a timeline drives (their times
// are set from the clips), so scrubbing or skipping a cut-scene puts the character in
// exactly the pose of that moment.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Skeleton/AnimationState.h"

#include <memory>
#include <set>
#include <string>

namespace Engine::Skeletal {
class SkeletonRenderer;
}

namespace Hollowpine::Infrastructure::Characters {

// What a timeline clip asks of a character's animation.
struct SkeletonAnimationSettings {
    std::string AnimationName;  // empty: no animation (the track fades to nothing)
    bool Loop = false;
    bool CustomDuration = false;
    float MixDuration = 0.1f;
    float AttachmentThreshold = 0.5f;
    float EventThreshold = 0.5f;
    float DrawOrderThreshold = 0.5f;
};

class TimelineSkeletonAnimation : public Engine::Component {
public:
    // Editor field: the renderer (the one on this object when left empty).
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonAnimation;

    [[nodiscard]] Engine::Skeletal::SkeletonRenderer* SkeletonAnimation() const;
    [[nodiscard]] Engine::Skeletal::AnimationState* AnimationState() const;

    // Sets the settings' animation on the track, thresholds and mix as the settings say;
    // the entry's time is then the timeline's. None (with a warning) for an unknown name.
    std::shared_ptr<Engine::Skeletal::TrackEntry> SetAnimation(int trackIndex, const SkeletonAnimationSettings& settings);
    std::shared_ptr<Engine::Skeletal::TrackEntry> SetEmptyAnimation(int trackIndex, float mixDuration);
    // Gives the entry's clock back and, if it still plays, lets it end and fade to nothing.
    void StopAnimation(const std::shared_ptr<Engine::Skeletal::TrackEntry>& trackEntry, float mixDuration, float delay);
    [[nodiscard]] bool IsDriven(const Engine::Skeletal::TrackEntry* entry) const {
        return timelineTrackEntries.contains(entry);
    }
    // "Skeleton Animation State: " and one "[track]: entry" line per track.
    [[nodiscard]] std::string StateText() const;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    std::set<const Engine::Skeletal::TrackEntry*> timelineTrackEntries;
    // Kept alive while driven, so their addresses stay theirs.
    std::set<std::shared_ptr<Engine::Skeletal::TrackEntry>> held;
};

} // namespace Hollowpine::Infrastructure::Characters
