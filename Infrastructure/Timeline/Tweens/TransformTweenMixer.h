#pragma once
// The base of the transform tweens' mixers: the target is the bound scene object
// (or the object of a bound component), resolved on the first frame that has one.
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/BindingTarget.h"
#include "Engine/Timeline/PlayableBehaviour.h"
#include "Engine/Timeline/TimelineClip.h"

#include <span>
#include <vector>

namespace Hollowpine::Timeline::Tweens {

class TransformTweenMixer : public Engine::TrackMixer {
public:
    explicit TransformTweenMixer(std::vector<const Engine::TimelineClip*> clips = {}) : Clips(std::move(clips)) {}

    void ProcessFrame(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame, Engine::Object* binding) override {
        if (!target) target = Engine::ResolveBindingObject(binding);
        if (auto* object = target.Get()) Mix(inputs, frame, *object);
    }

    std::vector<const Engine::TimelineClip*> Clips;

protected:
    virtual void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame, Engine::SceneObject& target) = 0;
    Engine::Ref<Engine::SceneObject> target;
};

} // namespace Hollowpine::Timeline::Tweens
