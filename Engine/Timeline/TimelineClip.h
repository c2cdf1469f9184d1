#pragma once
// A clip placed on a track: where it sits on the timeline, how its own time runs
// (clip-in, speed) and how it fades in and out. Its asset creates the behaviour
// that the graph runs for it.
#include "Engine/Timeline/ExposedReference.h"
#include "Engine/Timeline/PlayableBehaviour.h"

#include <memory>
#include <string>

namespace Engine {

// What a clip allows the timeline to do with it.
enum class ClipCaps : unsigned {
    None = 0,
    Looping = 1u << 0,
    Extrapolation = 1u << 1,
    ClipIn = 1u << 2,
    SpeedMultiplier = 1u << 3,
    Blending = 1u << 4,
    All = (1u << 5) - 1,
};
[[nodiscard]] constexpr ClipCaps operator|(ClipCaps a, ClipCaps b) {
    return static_cast<ClipCaps>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
[[nodiscard]] constexpr bool HasCaps(ClipCaps caps, ClipCaps wanted) {
    return (static_cast<unsigned>(caps) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

// The authored side of a clip; creates a fresh behaviour every time a graph is built.
class ClipAsset {
public:
    virtual ~ClipAsset() = default;
    [[nodiscard]] virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(const IExposedPropertyTable& resolver) = 0;
    [[nodiscard]] virtual ClipCaps ClipCapabilities() const { return ClipCaps::None; }
};

struct TimelineClip {
    std::shared_ptr<ClipAsset> asset;
    std::string displayName;
    double start = 0;
    double duration = 1;
    double clipIn = 0;    // local time at the clip's start
    double timeScale = 1; // speed of the clip's own time
    // Authored fades; overlapping blending clips cross-fade over their overlap too.
    double easeInDuration = 0;
    double easeOutDuration = 0;
    // Set by the track from overlaps with its other clips.
    double blendInDuration = 0;
    double blendOutDuration = 0;

    [[nodiscard]] double End() const { return start + duration; }
    [[nodiscard]] double ToLocalTime(double time) const { return (time - start) * timeScale + clipIn; }
    // The clip's length in its own time.
    [[nodiscard]] double LocalDuration() const { return clipIn + duration * timeScale; }
    // Whether `time` lies inside the clip; the end counts unless another clip starts there.
    [[nodiscard]] bool Contains(double time, bool includeEnd) const {
        return time >= start && (time < End() || (includeEnd && time == End()));
    }
    // 0 outside, 1 inside, a linear ramp over the fade-in and fade-out.
    [[nodiscard]] float WeightAt(double time, bool includeEnd) const;

    TimelineClip& SetEase(double in, double out) {
        easeInDuration = in;
        easeOutDuration = out;
        return *this;
    }
    TimelineClip& SetClipIn(double value) {
        clipIn = value;
        return *this;
    }
    TimelineClip& SetTimeScale(double value) {
        timeScale = value;
        return *this;
    }
};

} // namespace Engine
