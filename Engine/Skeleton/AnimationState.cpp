/*
 * Advances numbered tracks of animation entries and lays them onto a skeleton, normally with one
 * Update and then one Apply per frame. Update moves the times, starts queued entries and ends
 * fades; Apply turns those times into mix weights and poses track by track, a fade's oldest entry
 * first. Entries are linked two ways: next leads to what will follow, mixingFrom to what is fading
 * out underneath. Changes to the tracks and keyed events go into one shared queue, which Drain
 * tells to the listeners after the change at hand is done.
 */
#include "Engine/Skeleton/AnimationState.h"

#include "Engine/Skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace Engine::Skeletal {

// A loop of length 2 at track time 5 gives 1, and at exactly 4 it gives 0, not 2. A looping
// animation of zero length takes the second return, since fmod by zero would give NaN.
float TrackEntry::AnimationTime() const {
    const float duration = animation ? animation->Duration() : 0.0f;
    if (loop && duration > 0) return std::fmod(trackTime, duration);
    return std::min(trackTime, duration);
}

// Track time is not wrapped, so a looping entry stays complete after its first pass.
bool TrackEntry::IsComplete() const { return trackTime >= (animation ? animation->Duration() : 0.0f); }

std::string TrackEntry::ToString() const { return animation ? animation->Name() : std::string("<none>"); }

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    auto animation = data_ ? data_->FindAnimation(name) : nullptr;
    if (!animation) return nullptr;
    return SetAnimation(track, std::move(animation), loop);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, std::shared_ptr<Animation> animation, bool loop) {
    if (track < 0 || !animation) return nullptr;
    auto current = GetCurrent(track);
    // Whatever was queued behind the current entry goes first; the current entry itself is left to
    // SetCurrent, which fades or disposes it.
    if (current && current->next) {
        DisposeChain(current->next);
        current->next = nullptr;
    }
    auto entry = NewEntry(track, std::move(animation), loop, current.get());
    SetCurrent(track, entry);
    // Listeners hear of the change before the caller has the entry, so fields set on the returned
    // entry come after its Start was told. Called from within a listener, this does nothing and
    // the outer drain tells it.
    Drain();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, std::shared_ptr<Animation> animation, bool loop,
                                                         float delay) {
    if (track < 0 || !animation) return nullptr;
    auto last = GetCurrent(track);
    if (!last) {
        auto entry = NewEntry(track, std::move(animation), loop, nullptr);
        entry->delay = std::max(0.0f, delay);
        SetCurrent(track, entry);
        Drain();
        return entry;
    }
    while (last->next)
        last = last->next;
    auto entry = NewEntry(track, std::move(animation), loop, last.get());
    // Puts the fade's end at the previous entry's end: with a length of 2, a mix of 0.5 and a
    // delay of 0, the new entry starts at 1.5. For a looping predecessor this counts from the end
    // of its first pass, which may already be over; the entry then starts at the next Update.
    if (delay <= 0) delay = std::max(0.0f, last->animation->Duration() + delay - entry->mixDuration);
    entry->delay = delay;
    last->next = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    auto entry = SetAnimation(track, Animation::Empty(), false);
    if (entry) entry->mixDuration = mixDuration;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    auto entry = AddAnimation(track, Animation::Empty(), false, delay <= 0 ? delay + mixDuration : delay);
    if (entry) entry->mixDuration = mixDuration;
    return entry;
}

void AnimationState::ClearTrack(int track) {
    auto current = GetCurrent(track);
    if (!current) return;
    // The slot is emptied before the drain, so a listener finds the track free and an animation it
    // sets there is not wiped out afterwards.
    tracks_[static_cast<std::size_t>(track)] = nullptr;
    DisposeChain(current);
    Drain();
}

void AnimationState::ClearTracks() {
    for (int track = 0; track < TrackCount(); ++track)
        ClearTrack(track);
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= TrackCount()) return nullptr;
    return tracks_[static_cast<std::size_t>(track)];
}

bool AnimationState::IsAnimating() const {
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        // A fade, a queued entry or a delay counts even when the current animation has finished or
        // has no length.
        if (entry->mixingFrom || entry->next || entry->delay > 0) return true;
        const float duration = entry->animation->Duration();
        if (duration > 0 && (entry->loop || entry->trackTime < duration)) return true;
    }
    return false;
}

float AnimationState::SecondsToNextChange() const {
    constexpr float Never = std::numeric_limits<float>::infinity();
    float soonest = Never;
    for (const auto& entry : tracks_) {
        if (!entry) continue;
        if (entry->mixingFrom || entry->delay > 0 || entry->animation->MovesContinuously()) return 0;
        const float scale = std::fabs(entry->timeScale);
        if (scale <= 0) continue;
        const float duration = entry->animation->Duration();
        const float time = entry->AnimationTime();
        std::optional<float> next = entry->animation->NextChangeAfter(time);
        // The switch to the queued entry is put on the same scale as the key times. With track
        // time 5 wrapped to 1 and a delay of 6, it falls at 6 - 5 + 1 = 2, one second of animation
        // ahead.
        if (entry->next) next = std::min(next.value_or(Never), entry->next->delay - entry->trackTime + time);
        // With a length of 2, a first change at 0.5 and the time at 1.8, the next change is at
        // 2.5, so 0.7 away. Searching from -1 lets a key at time 0 count.
        if (!next && entry->loop && duration > 0) {
            // Round the loop to its first change; a loop that changes nothing holds.
            if (const auto first = entry->animation->NextChangeAfter(-1.0f)) next = duration + *first;
        }
        if (next) soonest = std::min(soonest, std::max(0.0f, (*next - time) / scale));
    }
    return soonest;
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, std::shared_ptr<Animation> animation, bool loop,
                                                     const TrackEntry* last) {
    auto entry = std::make_shared<TrackEntry>();
    entry->trackIndex = track;
    entry->loop = loop;
    // Must come before the move below, which leaves the parameter null. Without a previous entry
    // or data the mix stays 0, a cut.
    if (last && data_) entry->mixDuration = data_->MixFor(last->animation->Name(), animation->Name());
    entry->animation = std::move(animation);
    return entry;
}

void AnimationState::SetCurrent(int track, std::shared_ptr<TrackEntry> entry) {
    if (track >= TrackCount()) tracks_.resize(static_cast<std::size_t>(track + 1));
    auto& slot = tracks_[static_cast<std::size_t>(track)];
    // A copy, so the old entry outlives the reassignment of the slot below.
    if (auto from = slot) {
        Queue(AnimationEventType::Interrupt, from);
        // Unhooks the new entry when it came from the queue. Otherwise the two would own each
        // other through next and mixingFrom and never be freed, and disposing of the old entry
        // would also announce Dispose for the one just starting.
        from->next = nullptr;
        // A fade of no length has nothing to show of the old entry.
        if (entry->mixDuration > 0) entry->mixingFrom = from;
        else DisposeChain(from);
    }
    entry->mixTime = 0;
    slot = entry;
    Queue(AnimationEventType::Start, entry);
}

// Only announces the end of the entries; the caller drops its own pointer to the chain. The queue
// shares ownership, so each entry lives until its listeners are told. The ended_ flag keeps End
// and Dispose from being told twice for an entry reached again, while entries waiting behind one
// on the chain get Dispose alone.
void AnimationState::DisposeChain(const std::shared_ptr<TrackEntry>& entry) {
    for (auto at = entry; at; at = at->mixingFrom) {
        if (!at->ended_) {
            at->ended_ = true;
            Queue(AnimationEventType::End, at);
            Queue(AnimationEventType::Dispose, at);
        }
        for (auto queued = at->next; queued; queued = queued->next)
            Queue(AnimationEventType::Dispose, queued);
    }
}

void AnimationState::Update(float delta, const std::set<const TrackEntry*>& skip) {
    for (int track = 0; track < TrackCount(); ++track) {
        auto current = tracks_[static_cast<std::size_t>(track)];
        if (!current) continue;
        const bool skipped = skip.contains(current.get());
        float step = delta * current->timeScale;
        // Counts down the delay of an entry put on an empty track. What is left of the step is
        // played: a delay of 0.1 and a step of 0.25 leave 0.15 to advance.
        if (current->delay > 0 && !current->mixingFrom && current->lastApplied_ < 0 && !skipped) {
            current->delay -= step;
            if (current->delay > 0) continue;
            step = -current->delay;
            current->delay = 0;
        }
        if (!skipped) {
            const float before = current->trackTime;
            current->trackTime += step;
            const float duration = current->animation->Duration();
            if (duration > 0) {
                // A loop completes when the count of whole passes grows: at length 1, going from
                // 0.9 to 1.1 takes it from 0 to 1. A step across several passes still tells
                // Complete once.
                const bool completed = current->loop ? std::floor(before / duration) < std::floor(current->trackTime / duration)
                                                     : before < duration && current->trackTime >= duration;
                if (completed) Queue(AnimationEventType::Complete, current);
            }
        }
        // A queued entry starts once the current one has played up to its delay.
        if (auto next = current->next; next && current->trackTime >= next->delay) {
            const float over = current->trackTime - next->delay;
            // Its delay has been served by the previous entry; left above 0, Apply would pass over
            // the entry. The overshoot carries over: a delay of 1.5 reached at 1.7 starts it at
            // 0.2, or 0.4 at time scale 2.
            next->delay = 0;
            next->trackTime = over * next->timeScale;
            SetCurrent(track, next);
            current = next;
        }
        // The fades under way: the old entries go on playing while they fade.
        for (auto from = current->mixingFrom; from; from = from->mixingFrom)
            if (!skipped) from->trackTime += delta * from->timeScale;
        if (current->mixingFrom) {
            // Fades run on plain delta, not the entry's time scale. One that has run its length
            // still waits until the new entry has been applied once.
            if (!skipped) current->mixTime += delta;
            if (current->mixTime >= current->mixDuration && current->lastApplied_ >= 0) {
                DisposeChain(current->mixingFrom);
                current->mixingFrom = nullptr;
            }
        }
        // An empty entry that has faded out leaves the track empty.
        if (current->IsEmptyAnimation() && !current->mixingFrom && !current->next &&
            current->mixTime >= current->mixDuration) {
            tracks_[static_cast<std::size_t>(track)] = nullptr;
            DisposeChain(current);
        }
    }
    // Told after the loop, so listeners cannot change the tracks in the middle of the pass.
    Drain();
}

// Poses one entry after the entries fading out beneath it. For an entry that is itself fading out,
// into is the one replacing it and intoMix how far that has come (0 to 1); the alpha argument then
// has no effect.
void AnimationState::ApplyEntry(Skeleton& skeleton, TrackEntry& entry, float alpha, const TrackEntry* into,
                                float intoMix) {
    if (entry.mixingFrom) {
        const float mix = entry.mixDuration > 0 ? std::min(1.0f, entry.mixTime / entry.mixDuration) : 1.0f;
        ApplyEntry(skeleton, *entry.mixingFrom, alpha, &entry, mix);
    }
    // Must follow the recursion, which fills the same scratch list and has queued its events by
    // now.
    events_.clear();
    const bool fading = into != nullptr;
    // The thresholds default to 0, so an entry fading out fires no events; with 0.5 it fires them
    // for the first half of the fade.
    const bool fireEvents = !fading || intoMix < entry.eventThreshold;
    const float time = entry.trackTime;
    float last = entry.lastApplied_;
    if (!entry.loop && last > time) last = time;  // played backwards: no keys are passed
    MixContext mix;
    mix.applyAttachments = !fading || intoMix < entry.attachmentThreshold;
    mix.applyDrawOrder = !fading || intoMix < entry.drawOrderThreshold;
    const auto& animation = *entry.animation;
    const float duration = animation.Duration();
    const float wrappedTime = entry.loop && duration > 0 ? std::fmod(time, duration) : std::min(time, duration);
    float wrappedLast = last;
    // Before the first apply, last is -1 and stays so, which puts a key at time 0 inside (last,
    // time]. In a loop of length 2, going from 1.9 to 2.1 gives 1.9 and 0.1; time before last is
    // how an event timeline sees that the loop came round.
    if (last > 0) wrappedLast = entry.loop && duration > 0 ? std::fmod(last, duration) : std::min(last, duration);
    for (const auto& timeline : animation.Timelines()) {
        // At a quarter of the fade, a property both key is applied here at 1 and the new entry
        // then covers it by 0.25, a 75/25 blend. Lowering the old one as well would let the pose
        // underneath show through. A property only this entry keys gets 0.75.
        if (fading) {
            // What the entry fading in keys too is handed over whole; the rest fades out.
            mix.alpha = entry.alpha * (into->animation->HasProperty(timeline->PropertyId()) ? 1.0f : 1.0f - intoMix);
        } else {
            mix.alpha = alpha * entry.alpha;
        }
        timeline->Apply(skeleton, wrappedLast, wrappedTime, fireEvents ? &events_ : nullptr, mix);
    }
    // Kept unwrapped, as the next apply wraps it itself. A value of 0 or more also tells Update
    // that the entry has been applied.
    entry.lastApplied_ = time;
    auto self = tracks_[static_cast<std::size_t>(entry.trackIndex)];
    // Find the shared owner of this entry for the listeners (it is on the track's chain).
    std::shared_ptr<TrackEntry> owner;
    for (auto at = self; at && !owner; at = at->mixingFrom)
        if (at.get() == &entry) owner = at;
    if (owner)
        for (const auto& event : events_)
            Queue(AnimationEventType::Event, owner, &event);
}

void AnimationState::Apply(Skeleton& skeleton) {
    // Timelines move the pose they find, so without this reset partly mixed offsets would pile up
    // from one call to the next.
    skeleton.SetBonesToSetupPose();
    skeleton.SetDrawOrderToSetupPose();
    for (int track = 0; track < TrackCount(); ++track) {
        auto current = tracks_[static_cast<std::size_t>(track)];
        if (!current || current->delay > 0) continue;
        const float mix =
            current->mixingFrom && current->mixDuration > 0 ? std::min(1.0f, current->mixTime / current->mixDuration) : 1.0f;
        ApplyEntry(skeleton, *current, mix, nullptr, 0);
    }
    Drain();
}

int AnimationState::AddListener(Listener listener) {
    const int id = nextListener_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void AnimationState::RemoveListener(int id) {
    std::erase_if(listeners_, [id](const auto& listener) { return listener.first == id; });
}

void AnimationState::Queue(AnimationEventType type, const std::shared_ptr<TrackEntry>& entry, const Event* event) {
    // The event is copied, since the scratch list it comes from is cleared for the next entry.
    queue_.push_back(Queued{type, entry, event ? std::optional<Event>(*event) : std::nullopt});
}

void AnimationState::Drain() {
    // A listener that changes the state lands here again; returning leaves its notices to the
    // outer loop, which reads the queue's size anew on each pass and so keeps the order.
    if (draining_) return;
    draining_ = true;
    // Listeners may change the state; what they queue is told in the same drain.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        // Both are copies because a listener may grow the queue or add and remove listeners while
        // they are in use. One removed during a notice may still hear that notice.
        const auto item = queue_[i];
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners)
            listener(item.type, *item.entry, item.event ? &*item.event : nullptr);
    }
    queue_.clear();
    draining_ = false;
}

} // namespace Engine::Skeletal
