#pragma once
// The base of the tracks' mixers: resolves the track's bound object into the
// target (the target itself, or the component of that type on a bound scene
// object) on the first frame that has one, keeps it, and mixes only when there is
// one. A track without a bound target does nothing, quietly.
#include "Engine/Core/Object.h"
#include "Engine/Timeline/BindingTarget.h"
#include "Engine/Timeline/PlayableBehaviour.h"
#include "Engine/Timeline/TimelineClip.h"

#include <span>
#include <utility>
#include <vector>

namespace Hollowpine::Timeline {

template <class T>
class TimelineClipMixer : public Engine::TrackMixer {
public:
    TimelineClipMixer() = default;
    explicit TimelineClipMixer(std::vector<const Engine::TimelineClip*> clips) : Clips(std::move(clips)) {}

    void ProcessFrame(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame,
                      Engine::Object* binding) override {
        if (!target) target = Engine::ResolveBindingTarget<T>(binding);
        if (!target) return;
        Mix(inputs, frame);
    }

    // The track's clips, in track order.
    std::vector<const Engine::TimelineClip*> Clips;

protected:
    virtual void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData& frame) = 0;
    [[nodiscard]] T* Target() const { return target.Get(); }

    Engine::Ref<T> target;
};

} // namespace Hollowpine::Timeline
