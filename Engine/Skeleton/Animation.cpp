/*
 * Poses a skeleton from keyed timelines and works out when that pose next changes.
 * Animation::Apply folds or caps the time, then runs the timelines in order; those that pose find
 * their key, and the curve-based ones move the current pose toward the keyed value by mix.alpha.
 * Curve timelines keep their keys in one flat array, a fixed number of floats per key with the
 * time first, and the index arithmetic depends on that layout. Key times must ascend. The change
 * queries share a list that Prepare gathers on first use and keeps while prepared_ is set.
 */
#include "Engine/Skeleton/Animation.h"

#include "Engine/Skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace Engine::Skeletal {
namespace {

// The shortest turn from one angle to another, in -180..180.
float Wrap(float degrees) {
    // fmod leaves a value strictly between -360 and 360 with the sign of its input, so one
    // correction is enough: 350 becomes -10 and -270 becomes 90.
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180) degrees -= 360;
    if (degrees < -180) degrees += 360;
    return degrees;
}

// One coordinate of a cubic curve whose ends are fixed at 0 and 1, so it needs just the two inner
// controls. It serves for both x and y.
float Bezier(float p1, float p2, float s) {
    const float inv = 1 - s;
    return 3 * inv * inv * s * p1 + 3 * inv * s * s * p2 + s * s * s;
}

// The last key at or before `time` among ascending key times; -1 before the first.
int KeyAtOrBefore(const std::vector<float>& times, float time) {
    // upper_bound finds the first key later than time, so a key exactly at time counts as reached:
    // with keys 0, 0.5 and 1, time 0.5 gives 2 - 1 = 1.
    const auto after = std::upper_bound(times.begin(), times.end(), time);
    return static_cast<int>(after - times.begin()) - 1;
}

} // namespace

CurveTimeline::CurveTimeline(int entries, int frameCount)
    : frames(static_cast<std::size_t>(entries * frameCount), 0.0f), entries_(entries),
      curves_(static_cast<std::size_t>(std::max(frameCount, 1))) {}

// The time of the last key, which opens the last block: 4 keys of 3 floats make 12, so index 9.
float CurveTimeline::Duration() const { return frames.empty() ? 0 : frames[frames.size() - static_cast<std::size_t>(entries_)]; }

void CurveTimeline::SetLinear(int frame) { curves_.at(static_cast<std::size_t>(frame)) = Curve{}; }

// Points of an earlier Bezier stay stored, but CurvePercent does not read them for a stepped key.
void CurveTimeline::SetStepped(int frame) { curves_.at(static_cast<std::size_t>(frame)).type = CurveType::Stepped; }

// The x controls are clamped so that time cannot run backwards along the curve. The y controls are
// free, so a value may overshoot its keys.
void CurveTimeline::SetBezier(int frame, float cx1, float cy1, float cx2, float cy2) {
    auto& curve = curves_.at(static_cast<std::size_t>(frame));
    curve.type = CurveType::Bezier;
    curve.points = {Mathf::Clamp01(cx1), cy1, Mathf::Clamp01(cx2), cy2};
}

CurveType CurveTimeline::GetCurveType(int frame) const { return curves_.at(static_cast<std::size_t>(frame)).type; }

// Turns the share of time passed since key `frame` into the share of the way to the next key's
// value.
float CurveTimeline::CurvePercent(int frame, float percent) const {
    const auto& curve = curves_.at(static_cast<std::size_t>(frame));
    percent = Mathf::Clamp01(percent);
    switch (curve.type) {
    case CurveType::Linear: return percent;
    case CurveType::Stepped: return 0;
    case CurveType::Bezier: break;
    }
    // x(s) rises with s (both x controls lie in 0..1), so halving finds the s of this time.
    float low = 0, high = 1;
    // 24 halvings narrow s to 1/16777216 of the range, about the resolution of a float near 1.
    for (int i = 0; i < 24; ++i) {
        const float mid = (low + high) * 0.5f;
        if (Bezier(curve.points[0], curve.points[2], mid) < percent) low = mid;
        else high = mid;
    }
    return Bezier(curve.points[1], curve.points[3], (low + high) * 0.5f);
}

// Needs at least one key, which callers check first. Past the last key the defaults stand: that
// key, percent 0. With linear keys at 0, 1 and 3, time 2 gives frame 1 and percent 0.5.
void CurveTimeline::Locate(float time, int& frame, float& percent) const {
    const int count = FrameCount();
    frame = count - 1;
    percent = 0;
    for (int i = 0; i + 1 < count; ++i) {
        const float next = FrameTime(i + 1);
        // Strictly less, so a time exactly on a key belongs to that key and not to the end of the
        // span before it.
        if (time < next) {
            const float start = FrameTime(i);
            frame = i;
            percent = CurvePercent(i, next > start ? (time - start) / (next - start) : 0.0f);
            return;
        }
    }
}

// `value` counts from 1, because offset 0 of a key is its time. The last key has no neighbour to
// blend with and is returned as it is.
float CurveTimeline::ValueAt(int frame, float percent, int value) const {
    const auto at = static_cast<std::size_t>(frame * entries_ + value);
    if (frame + 1 >= FrameCount()) return frames[at];
    const float from = frames[at];
    const float to = frames[at + static_cast<std::size_t>(entries_)];
    return from + (to - from) * percent;
}

// The index is not checked, so frame must be below the frame count given to the constructor.
void RotateTimeline::SetFrame(int frame, float time, float angle) {
    const auto at = static_cast<std::size_t>(frame * 2);
    frames[at] = time;
    frames[at + 1] = angle;
}

void RotateTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, const MixContext& mix) const {
    // Before the first key the timeline leaves the bone as it is, as the other curve timelines do
    // with their targets.
    if (frames.empty() || time < frames[0]) return;
    auto& target = skeleton.Bones()[static_cast<std::size_t>(bone)];
    int frame = 0;
    float percent = 0;
    Locate(time, frame, percent);
    float angle = frames[static_cast<std::size_t>(frame * 2 + 1)];
    // ValueAt is not used here because angles must take the short way round: from 170 to -170 the
    // difference -340 wraps to 20, so halfway is 180 and not 0.
    if (frame + 1 < FrameCount()) angle += Wrap(frames[static_cast<std::size_t>(frame * 2 + 3)] - angle) * percent;
    const float wanted = target.data->rotation + angle;
    // The blend also takes the short way, so the stored rotation can leave the 0..360 range: from
    // 350 toward 10 at alpha 1 it becomes 370.
    target.rotation += Wrap(wanted - target.rotation) * mix.alpha;
}

void TranslateTimeline::SetFrame(int frame, float time, float x, float y) {
    const auto at = static_cast<std::size_t>(frame * 3);
    frames[at] = time;
    frames[at + 1] = x;
    frames[at + 2] = y;
}

void TranslateTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                              const MixContext& mix) const {
    if (frames.empty() || time < frames[0]) return;
    auto& target = skeleton.Bones()[static_cast<std::size_t>(bone)];
    int frame = 0;
    float percent = 0;
    Locate(time, frame, percent);
    // Keys are offsets from the setup position. With setup x 10, key 4, current x 0 and alpha 0.5,
    // the wanted x is 14 and the bone gets 7.
    const float x = target.data->x + ValueAt(frame, percent, 1);
    const float y = target.data->y + ValueAt(frame, percent, 2);
    target.x += (x - target.x) * mix.alpha;
    target.y += (y - target.y) * mix.alpha;
}

void ScaleTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, const MixContext& mix) const {
    if (frames.empty() || time < frames[0]) return;
    auto& target = skeleton.Bones()[static_cast<std::size_t>(bone)];
    int frame = 0;
    float percent = 0;
    Locate(time, frame, percent);
    // Keys are factors of the setup scale, so a key of 1 means the setup size.
    const float x = target.data->scaleX * ValueAt(frame, percent, 1);
    const float y = target.data->scaleY * ValueAt(frame, percent, 2);
    target.scaleX += (x - target.scaleX) * mix.alpha;
    target.scaleY += (y - target.scaleY) * mix.alpha;
}

void ColorTimeline::SetFrame(int frame, float time, Color color) {
    const auto at = static_cast<std::size_t>(frame * 5);
    frames[at] = time;
    frames[at + 1] = color.r;
    frames[at + 2] = color.g;
    frames[at + 3] = color.b;
    frames[at + 4] = color.a;
}

void ColorTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*, const MixContext& mix) const {
    if (frames.empty() || time < frames[0]) return;
    auto& target = skeleton.Slots()[static_cast<std::size_t>(slot)];
    int frame = 0;
    float percent = 0;
    Locate(time, frame, percent);
    // Unlike bone keys, colour keys are absolute: the slot's setup colour plays no part.
    const Color wanted{ValueAt(frame, percent, 1), ValueAt(frame, percent, 2), ValueAt(frame, percent, 3),
                       ValueAt(frame, percent, 4)};
    target.color = Color{target.color.r + (wanted.r - target.color.r) * mix.alpha,
                         target.color.g + (wanted.g - target.color.g) * mix.alpha,
                         target.color.b + (wanted.b - target.color.b) * mix.alpha,
                         target.color.a + (wanted.a - target.color.a) * mix.alpha};
}

void AttachmentTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                               const MixContext& mix) const {
    // A name cannot be blended, so alpha is ignored and this flag alone decides whether the mix
    // may switch attachments.
    if (!mix.applyAttachments) return;
    const int key = KeyAtOrBefore(times, time);
    if (key < 0) return;
    skeleton.Slots()[static_cast<std::size_t>(slot)].attachment = names[static_cast<std::size_t>(key)];
}

void DrawOrderTimeline::Apply(Skeleton& skeleton, float, float time, std::vector<Event>*,
                              const MixContext& mix) const {
    if (!mix.applyDrawOrder) return;
    const int key = KeyAtOrBefore(times, time);
    if (key < 0) return;
    const auto& order = orders[static_cast<std::size_t>(key)];
    // An empty key stands for the setup order. An order of another length than the skeleton's
    // falls back to it too, rather than dropping or inventing slots.
    if (order.empty() || order.size() != skeleton.DrawOrder().size()) skeleton.SetDrawOrderToSetupPose();
    else skeleton.DrawOrder() = order;
}

// Adds the events after lastTime up to and including time, so consecutive steps do not repeat one
// on their shared border. Across a loop end, from 0.9 to 0.1, events at 0.95 and 0.05 both fire.
void EventTimeline::Apply(Skeleton&, float lastTime, float time, std::vector<Event>* fired, const MixContext&) const {
    if (!fired) return;
    const bool wrapped = lastTime > time;  // round the end of a loop
    for (const auto& event : events) {
        const bool inOldTurn = wrapped && event.time > lastTime;
        // The -1 lets an event at time 0 fire when the loop comes round.
        const bool inNewTurn = event.time > (wrapped ? -1.0f : lastTime) && event.time <= time;
        if (inOldTurn || inNewTurn) fired->push_back(event);
    }
}

bool Animation::HasProperty(std::uint64_t propertyId) const {
    for (const auto& timeline : timelines_)
        if (timeline->PropertyId() == propertyId) return true;
    return false;
}

void Animation::Apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<Event>* events,
                      const MixContext& mix) const {
    // A zero duration must not reach fmod, which would give NaN. At exactly the duration a loop is
    // back at 0.
    if (loop && duration_ > 0) {
        time = std::fmod(time, duration_);
        // A negative lastTime is passed on unfolded, so events at time 0 still count as new.
        if (lastTime > 0) lastTime = std::fmod(lastTime, duration_);
    } else {
        time = std::min(time, duration_);
    }
    // Timelines that touch the same property build on each other's result, so their order matters.
    for (const auto& timeline : timelines_)
        timeline->Apply(skeleton, lastTime, time, events, mix);
}

namespace {

// Whether key `frame` changes what its timeline applies: a key that repeats the one
// before it holds the pose and draws nothing new. The first key at the start is the
// step from the last one when a loop comes round (the entry's start poses anyway).
template <typename SameAs>
bool KeyChanges(int frame, int count, float time, SameAs same) {
    if (frame > 0) return !same(frame, frame - 1);
    // A lone key at 0 is compared with itself and so counts as no change.
    return time > 0 || !same(0, count - 1);
}

} // namespace

// Gathers the times at which the pose changes or an event is due. It is const but fills cached
// members, so first calls from two threads at once would race.
void Animation::Prepare() const {
    if (prepared_) return;
    prepared_ = true;
    for (const auto& timeline : timelines_) {
        if (const auto* curve = dynamic_cast<const CurveTimeline*>(timeline.get())) {
            const int entries = curve->Entries();
            const auto same = [&](int a, int b) {
                // Starts at 1 to leave out the key's time, which differs even where the values
                // repeat.
                for (int value = 1; value < entries; ++value)
                    if (curve->frames[static_cast<std::size_t>(a * entries + value)] !=
                        curve->frames[static_cast<std::size_t>(b * entries + value)])
                        return false;
                return true;
            };
            // Linear keys 5, 5, 8 at times 0, 1, 2 record 0 (it differs from the last key) and 2,
            // and the unequal pair 5, 8 sets continuous_.
            for (int frame = 0; frame < curve->FrameCount(); ++frame) {
                if (KeyChanges(frame, curve->FrameCount(), curve->FrameTime(frame), same))
                    keyTimes_.push_back(curve->FrameTime(frame));
                // The last key and stepped keys hold their value, so nothing moves after them
                // until another key.
                if (frame + 1 >= curve->FrameCount() || curve->GetCurveType(frame) == CurveType::Stepped) continue;
                if (!same(frame, frame + 1)) continuous_ = true;
            }
        } else if (const auto* attachments = dynamic_cast<const AttachmentTimeline*>(timeline.get())) {
            const auto same = [&](int a, int b) {
                return attachments->names[static_cast<std::size_t>(a)] == attachments->names[static_cast<std::size_t>(b)];
            };
            for (int frame = 0; frame < attachments->FrameCount(); ++frame)
                if (KeyChanges(frame, attachments->FrameCount(), attachments->times[static_cast<std::size_t>(frame)], same))
                    keyTimes_.push_back(attachments->times[static_cast<std::size_t>(frame)]);
        } else if (const auto* order = dynamic_cast<const DrawOrderTimeline*>(timeline.get())) {
            const auto same = [&](int a, int b) {
                return order->orders[static_cast<std::size_t>(a)] == order->orders[static_cast<std::size_t>(b)];
            };
            for (int frame = 0; frame < order->FrameCount(); ++frame)
                if (KeyChanges(frame, order->FrameCount(), order->times[static_cast<std::size_t>(frame)], same))
                    keyTimes_.push_back(order->times[static_cast<std::size_t>(frame)]);
        } else if (const auto* events = dynamic_cast<const EventTimeline*>(timeline.get())) {
            // Every event is heard by someone: each one is due at its time.
            for (const auto& event : events->events)
                keyTimes_.push_back(event.time);
        }
    }
    // Times arrive timeline by timeline, hence unsorted. unique removes only neighbouring
    // duplicates, and the search in NextChangeAfter needs ascending order.
    std::sort(keyTimes_.begin(), keyTimes_.end());
    keyTimes_.erase(std::unique(keyTimes_.begin(), keyTimes_.end()), keyTimes_.end());
}

// When true, the pose can also change between the times NextChangeAfter reports.
bool Animation::MovesContinuously() const {
    Prepare();
    return continuous_;
}

// Strictly later than time, on the animation's own unlooped scale: with changes at 0 and 2, time 0
// gives 2 and time 2 gives nothing, even if the caller loops.
std::optional<float> Animation::NextChangeAfter(float time) const {
    Prepare();
    const auto next = std::upper_bound(keyTimes_.begin(), keyTimes_.end(), time);
    if (next == keyTimes_.end()) return std::nullopt;
    return *next;
}

// Every caller shares this one object, so a change made through the pointer would show everywhere.
const std::shared_ptr<Animation>& Animation::Empty() {
    static const auto empty = std::make_shared<Animation>("<empty>", 0.0f);
    return empty;
}

namespace TimelineValues {

// Returns the key as stored, an offset from the setup rotation. A frame out of range throws,
// unlike the unchecked indexing in Apply.
float GetValueFor(const RotateTimeline& timeline, int frame) {
    return timeline.frames.at(static_cast<std::size_t>(2 * frame + 1));
}

Vector2 GetValueFor(const TranslateTimeline& timeline, int frame) {
    return {timeline.frames.at(static_cast<std::size_t>(3 * frame + 1)),
            timeline.frames.at(static_cast<std::size_t>(3 * frame + 2))};
}

void SetLinearInterpolationForAllKeyFrames(CurveTimeline& timeline, int framesCount) {
    // The last key is left out because no span follows it; a count of 0 or 1 changes nothing.
    for (int frame = 0; frame <= framesCount - 2; ++frame)
        timeline.SetLinear(frame);
}

} // namespace TimelineValues

} // namespace Engine::Skeletal
