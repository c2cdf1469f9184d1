/*
 * Switches the bound object on while at least one active clip has a positive weight, and off
 * otherwise. The track passes its post-playback choice to a mixer, which does the work each frame;
 * the clips themselves only supply a plain ClipBehaviour. The mixer remembers the object and its
 * first state for use when the graph stops.
 */
#include "Engine/Timeline/ActivationTrack.h"

#include "Engine/Core/Object.h"
#include "Engine/Timeline/BindingTarget.h"

namespace Engine {
namespace {

class ActivationMixer final : public TrackMixer {
public:
    explicit ActivationMixer(ActivationPostPlayback post) : post_(post) {}

    void ProcessFrame(std::span<const ClipInput> inputs, const FrameData&, Object* binding) override {
        SceneObject* object = ResolveBindingObject(binding);
        if (!object) return;
        // The state must be read before SetActive below changes it, or Revert would bring back the
        // track's own setting.
        if (!target_) {
            target_ = object;
            wasActive_ = object->ActiveSelf();
        }
        bool active = false;
        for (const auto& input : inputs)
            if (input.active && input.weight > 0) active = true;
        if (object->ActiveSelf() != active) object->SetActive(active);
    }

    void OnGraphStop() override {
        auto* object = target_.Get();
        // Empty when no frame resolved an object, so there is nothing to restore.
        if (!object) return;
        switch (post_) {
            case ActivationPostPlayback::Active: object->SetActive(true); break;
            case ActivationPostPlayback::Inactive: object->SetActive(false); break;
            case ActivationPostPlayback::Revert: object->SetActive(wasActive_); break;
            case ActivationPostPlayback::LeaveAsIs: break;
        }
    }

private:
    ActivationPostPlayback post_;
    Ref<SceneObject> target_;
    bool wasActive_ = false;
};

} // namespace

std::unique_ptr<ClipBehaviour> ActivationClip::CreateBehaviour(const IExposedPropertyTable&) {
    return std::make_unique<ClipBehaviour>();
}

TimelineClip& ActivationTrack::AddActiveClip(double start, double duration) {
    return AddClip(std::make_shared<ActivationClip>(), start, duration);
}

std::unique_ptr<TrackMixer> ActivationTrack::CreateTrackMixer(const std::vector<const TimelineClip*>&) {
    // The choice is copied here; changing postPlaybackState later does not reach an existing
    // mixer.
    return std::make_unique<ActivationMixer>(postPlaybackState);
}

} // namespace Engine
