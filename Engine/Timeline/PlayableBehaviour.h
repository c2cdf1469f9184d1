#pragma once
// The behaviours of a built timeline graph: one per clip (a copy of the clip's
// settings) and one mixer per track. The player calls them in this order:
//   OnGraphStart                      when the graph is built
//   OnBehaviourPlay / OnBehaviourPause  when the timeline enters / leaves a clip
//   ProcessFrame                      every evaluation (clips only while inside them,
//                                     then the track's mixer with every clip as input)
//   OnGraphStop, OnPlayableDestroy    when the graph is torn down (Stop, destruction)
#include "Engine/Core/Object.h"

#include <span>

namespace Engine {

class TimelinePlayer;
struct TimelineClip;
class ClipBehaviour;

// What one evaluation of the graph knows about time.
struct FrameData {
    double time = 0;         // the timeline's time (the root of the graph)
    double previousTime = 0; // the time of the previous evaluation of this graph
    double deltaTime = 0;
    bool isPlaying = false;       // advanced by playback (not a manual Evaluate)
    bool firstPlayedFrame = false; // the first advance since Play()
    bool wrapped = false;         // a looping timeline passed its end in this advance
    double duration = 0;          // the timeline's duration
    TimelinePlayer* player = nullptr;
};

// One input of a track mixer: a clip, its behaviour and this frame's weight and time.
struct ClipInput {
    const TimelineClip* clip = nullptr;
    ClipBehaviour* behaviour = nullptr;
    float weight = 0;        // 0 outside the clip, 1 inside, between while blending
    double localTime = 0;    // the clip's own time (start offset, clip-in, speed)
    double duration = 0;     // the clip's length in its own time
    bool active = false;     // the timeline's time is inside the clip

    // Local time over duration: 0 at the clip's start, 1 at its end.
    [[nodiscard]] double Progress() const { return duration > 0 ? localTime / duration : 0; }
    template <class T>
    [[nodiscard]] T* As() const {
        return dynamic_cast<T*>(behaviour);
    }
};

class ClipBehaviour {
public:
    virtual ~ClipBehaviour() = default;
    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    virtual void OnBehaviourPlay(const FrameData&) {}
    virtual void OnBehaviourPause(const FrameData&) {}
    // Only while the timeline is inside the clip; binding is the track's bound object (may be null).
    virtual void ProcessFrame(const ClipInput&, const FrameData&, Object* /*binding*/) {}
    virtual void OnPlayableDestroy() {}
};

class TrackMixer {
public:
    virtual ~TrackMixer() = default;
    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    // Every evaluation, with every clip of the track as an input, in track order.
    virtual void ProcessFrame(std::span<const ClipInput> inputs, const FrameData& frame, Object* binding) = 0;
    virtual void OnPlayableDestroy() {}
};

} // namespace Engine
