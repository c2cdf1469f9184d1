#pragma once
// Plays animations on numbered tracks over a skeleton. Each track has a current entry,
// a queue of entries to follow it, and while a new entry fades in, the one it replaced
// (mixing from). Higher tracks are applied over lower ones. A fade lasts the entry's mix
// duration: properties both animations key cross-fade, those only the old one keys fade
// back to what is under them, those only the new one keys fade in. Update can leave a
// given set of entries untouched (a timeline that sets their times itself).
#include "Engine/Skeleton/Animation.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Skeletal {

class Skeleton;

class TrackEntry {
public:
    [[nodiscard]] const std::shared_ptr<Animation>& GetAnimation() const { return animation; }
    [[nodiscard]] bool IsEmptyAnimation() const { return animation == Animation::Empty(); }
    // The time within the animation now (wrapped when looping, held at the end otherwise).
    [[nodiscard]] float AnimationTime() const;
    // Whether the entry has played to its animation's end at least once.
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] std::string ToString() const;

    int trackIndex = 0;
    std::shared_ptr<Animation> animation;
    bool loop = false;
    float delay = 0;  // queued entries: seconds of the previous entry before this starts
    float trackTime = 0;
    float trackEnd = 1e30f;
    float timeScale = 1;
    float alpha = 1;
    float mixTime = 0;
    float mixDuration = 0;
    float attachmentThreshold = 0;
    float eventThreshold = 0;
    float drawOrderThreshold = 0;
    std::shared_ptr<TrackEntry> mixingFrom;
    std::shared_ptr<TrackEntry> next;

private:
    friend class AnimationState;
    float lastApplied_ = -1;  // animation time of the last apply; -1 before the first
    bool started_ = false;
    bool ended_ = false;
};

enum class AnimationEventType { Start, Interrupt, End, Complete, Dispose, Event };

class AnimationState {
public:
    using Listener = std::function<void(AnimationEventType, TrackEntry&, const Event*)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr) : data_(std::move(data)) {}

    // Replaces the track's entries; the current one, if any, fades out over the new
    // entry's mix duration (the data's mix for the pair). Null for an unknown name.
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::shared_ptr<Animation> animation, bool loop);
    // Queues after the last entry of the track; delay <= 0 counts back from that entry's
    // end (less the mix duration).
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::shared_ptr<Animation> animation, bool loop, float delay);
    std::shared_ptr<TrackEntry> SetEmptyAnimation(int track, float mixDuration);
    std::shared_ptr<TrackEntry> AddEmptyAnimation(int track, float mixDuration, float delay);
    void ClearTrack(int track);
    void ClearTracks();

    [[nodiscard]] std::shared_ptr<TrackEntry> GetCurrent(int track) const;
    [[nodiscard]] int TrackCount() const { return static_cast<int>(tracks_.size()); }
    // Whether any track plays something that moves: an entry of a non-empty animation
    // still running or looping, a fade, or a queued entry.
    [[nodiscard]] bool IsAnimating() const;
    // How long the pose stays as it is at most: 0 while something glides or fades, the
    // time to the next key while only held poses play, infinity when nothing will change.
    [[nodiscard]] float SecondsToNextChange() const;

    // Advances every entry's time by delta (scaled by its own time scale), starts queued
    // entries whose time came, ends finished fades; entries in `skip` keep their times.
    void Update(float delta, const std::set<const TrackEntry*>& skip = {});
    // Poses the skeleton: bones and draw order from the setup pose, then every track in
    // order. Events keyed since the last apply are told to the listeners.
    void Apply(Skeleton& skeleton);

    // Every event of every entry; returns an id for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int id);

private:
    void ApplyEntry(Skeleton& skeleton, TrackEntry& entry, float alpha, const TrackEntry* into, float intoMix);
    void SetCurrent(int track, std::shared_ptr<TrackEntry> entry);
    void Queue(AnimationEventType type, const std::shared_ptr<TrackEntry>& entry, const Event* event = nullptr);
    void Drain();
    std::shared_ptr<TrackEntry> NewEntry(int track, std::shared_ptr<Animation> animation, bool loop,
                                         const TrackEntry* last);
    void DisposeChain(const std::shared_ptr<TrackEntry>& entry);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;
    struct Queued {
        AnimationEventType type;
        std::shared_ptr<TrackEntry> entry;
        std::optional<Event> event;
    };
    std::vector<Queued> queue_;
    bool draining_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 1;
    std::vector<Event> events_;  // scratch
};

} // namespace Engine::Skeletal
