#pragma once
// Animations: keyframed timelines over bones and slots, plus event and draw-order keys.
// Bone values are offsets from the setup pose (an angle added to it, a translation added
// to it, a scale multiplying it), so one animation suits any setup. Keys are stored flat:
// a rotation timeline keeps (time, angle) pairs, a translation or scale timeline (time,
// x, y) triples, a colour timeline (time, r, g, b, a). Between two keys a curve timeline
// moves linearly, holds (stepped) or follows a Bezier curve.
#include "Engine/Skeleton/SkeletonData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Skeletal {

class Skeleton;

// What a timeline is applied over: the pose it finds is moved toward the animation's by alpha.
struct MixContext {
    float alpha = 1;
    bool applyAttachments = true;
    bool applyDrawOrder = true;
};

enum class TimelineKind : std::uint8_t { Rotate, Translate, Scale, Attachment, Color, DrawOrder, Event };

class Timeline {
public:
    virtual ~Timeline() = default;
    [[nodiscard]] virtual TimelineKind Kind() const = 0;
    // The bone or slot it changes (0 for draw order and events).
    [[nodiscard]] virtual int Target() const { return 0; }
    [[nodiscard]] virtual int FrameCount() const = 0;
    [[nodiscard]] virtual float Duration() const = 0;
    // Poses the skeleton for `time`; events keyed in (lastTime, time] are appended.
    virtual void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
                       const MixContext& mix) const = 0;
    // Identifies what it animates, so that two animations' timelines over the same
    // property can be matched when one fades into the other.
    [[nodiscard]] std::uint64_t PropertyId() const {
        return (static_cast<std::uint64_t>(Kind()) << 32) | static_cast<std::uint32_t>(Target());
    }
};

enum class CurveType : std::uint8_t { Linear, Stepped, Bezier };

// Keys of `Entries` floats each (the time first), with a curve per segment.
class CurveTimeline : public Timeline {
public:
    CurveTimeline(int entries, int frameCount);

    [[nodiscard]] int Entries() const { return entries_; }
    [[nodiscard]] int FrameCount() const override { return static_cast<int>(frames.size()) / entries_; }
    [[nodiscard]] float Duration() const override;
    [[nodiscard]] float FrameTime(int frame) const { return frames[static_cast<std::size_t>(frame * entries_)]; }

    // The curve of the segment from key `frame` to the next.
    void SetLinear(int frame);
    void SetStepped(int frame);
    // Control points of the segment as fractions of its time and value, (0, 0) to (1, 1).
    void SetBezier(int frame, float cx1, float cy1, float cx2, float cy2);
    [[nodiscard]] CurveType GetCurveType(int frame) const;
    // How far (0..1) the value has gone at `percent` of the segment's time.
    [[nodiscard]] float CurvePercent(int frame, float percent) const;

    std::vector<float> frames;

protected:
    // The key at or before `time` (time at or after the first key), and the fraction
    // of the way to the next one after its curve; the last key gives fraction 0.
    void Locate(float time, int& frame, float& percent) const;
    // Value `value` (1-based within a key) interpolated at the located place.
    [[nodiscard]] float ValueAt(int frame, float percent, int value) const;

private:
    int entries_;
    struct Curve {
        CurveType type = CurveType::Linear;
        std::array<float, 4> points{};
    };
    std::vector<Curve> curves_;
};

class RotateTimeline : public CurveTimeline {
public:
    RotateTimeline(int frameCount, int bone) : CurveTimeline(2, frameCount), bone(bone) {}
    void SetFrame(int frame, float time, float angle);
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::Rotate; }
    [[nodiscard]] int Target() const override { return bone; }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
    int bone;
};

// Translation and scale share their key layout.
class TranslateTimeline : public CurveTimeline {
public:
    TranslateTimeline(int frameCount, int bone) : CurveTimeline(3, frameCount), bone(bone) {}
    void SetFrame(int frame, float time, float x, float y);
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::Translate; }
    [[nodiscard]] int Target() const override { return bone; }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
    int bone;
};

class ScaleTimeline : public TranslateTimeline {
public:
    using TranslateTimeline::TranslateTimeline;
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::Scale; }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
};

class ColorTimeline : public CurveTimeline {
public:
    ColorTimeline(int frameCount, int slot) : CurveTimeline(5, frameCount), slot(slot) {}
    void SetFrame(int frame, float time, Color color);
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::Color; }
    [[nodiscard]] int Target() const override { return slot; }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
    int slot;
};

// Which attachment a slot shows from each key on (an empty name shows none).
class AttachmentTimeline : public Timeline {
public:
    explicit AttachmentTimeline(int slot) : slot(slot) {}
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::Attachment; }
    [[nodiscard]] int Target() const override { return slot; }
    [[nodiscard]] int FrameCount() const override { return static_cast<int>(times.size()); }
    [[nodiscard]] float Duration() const override { return times.empty() ? 0 : times.back(); }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
    int slot;
    std::vector<float> times;
    std::vector<std::string> names;
};

// The order slots are drawn in from each key on (slot indices, back to front); an
// empty order is the setup order.
class DrawOrderTimeline : public Timeline {
public:
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::DrawOrder; }
    [[nodiscard]] int FrameCount() const override { return static_cast<int>(times.size()); }
    [[nodiscard]] float Duration() const override { return times.empty() ? 0 : times.back(); }
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
    std::vector<float> times;
    std::vector<std::vector<int>> orders;
};

class EventTimeline : public Timeline {
public:
    [[nodiscard]] TimelineKind Kind() const override { return TimelineKind::Event; }
    [[nodiscard]] int FrameCount() const override { return static_cast<int>(events.size()); }
    [[nodiscard]] float Duration() const override { return events.empty() ? 0 : events.back().time; }
    // Fires the keys in (lastTime, time]; when time is before lastTime (a loop came
    // round) the keys up to the end and those from the start to time.
    void Apply(Skeleton& skeleton, float lastTime, float time, std::vector<Event>* events,
               const MixContext& mix) const override;
    std::vector<Event> events;  // in time order
};

class Animation {
public:
    Animation(std::string name, float duration) : name_(std::move(name)), duration_(duration) {}

    [[nodiscard]] const std::string& Name() const { return name_; }
    [[nodiscard]] float Duration() const { return duration_; }
    void SetDuration(float duration) { duration_ = duration; }
    std::vector<std::unique_ptr<Timeline>>& Timelines() { return timelines_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Timeline>>& Timelines() const { return timelines_; }
    [[nodiscard]] bool HasProperty(std::uint64_t propertyId) const;

    // Poses the skeleton at `time` (wrapped into the animation when looping).
    void Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
               const MixContext& mix) const;

    // Whether some value glides between two keys (a held pose that jumps from key to key
    // does not): such an animation changes the pose every frame it plays.
    [[nodiscard]] bool MovesContinuously() const;
    // The first key time after `time` at which the pose changes or an event fires; none
    // past the last. A key that repeats the key before it (or, at the start, the last
    // key) changes nothing and is passed over.
    [[nodiscard]] std::optional<float> NextChangeAfter(float time) const;

    // The animation that keys nothing: a track fades to it to fade out.
    [[nodiscard]] static const std::shared_ptr<Animation>& Empty();

private:
    std::string name_;
    float duration_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    void Prepare() const;
    mutable bool prepared_ = false;
    mutable bool continuous_ = false;
    mutable std::vector<float> keyTimes_;
};

// Helpers for animations built in code (lip sync and the like).
namespace TimelineValues {
// The angle of key `frame` of a rotation timeline.
[[nodiscard]] float GetValueFor(const RotateTimeline& timeline, int frame);
// The offset of key `frame` of a translation timeline.
[[nodiscard]] Vector2 GetValueFor(const TranslateTimeline& timeline, int frame);
// Makes the segments after keys 0 to framesCount - 2 linear (the last key starts none).
void SetLinearInterpolationForAllKeyFrames(CurveTimeline& timeline, int framesCount);
} // namespace TimelineValues

} // namespace Engine::Skeletal
