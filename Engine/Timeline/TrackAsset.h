#pragma once
// A track of a timeline: a name, its clips in track order, and the mixer it
// creates over them when the graph is built. Players bind a track to an object
// by the track itself (its output), by its name, or by a prefix of its name.
#include "Engine/Timeline/TimelineClip.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

class TrackAsset {
public:
    explicit TrackAsset(std::string name = {}) : name_(std::move(name)) {}
    TrackAsset(const TrackAsset&) = delete;
    TrackAsset& operator=(const TrackAsset&) = delete;
    virtual ~TrackAsset() = default;

    [[nodiscard]] const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // A muted track is left out of the graph.
    bool muted = false;

    // Places a clip; the returned reference stays valid while the track lives.
    TimelineClip& AddClip(std::shared_ptr<ClipAsset> asset, double start, double duration);
    // Places a new clip asset of type T and returns the asset (its settings are public fields).
    template <class T, class... Args>
    T& AddClip(double start, double duration, Args&&... args) {
        auto asset = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *asset;
        AddClip(std::move(asset), start, duration);
        return ref;
    }
    [[nodiscard]] std::deque<TimelineClip>& Clips() { return clips_; }
    [[nodiscard]] const std::deque<TimelineClip>& Clips() const { return clips_; }
    [[nodiscard]] TimelineClip& Clip(std::size_t index) { return clips_.at(index); }
    [[nodiscard]] TimelineClip& LastClip() { return clips_.back(); }

    // The latest time the track needs (clip ends, marker times).
    [[nodiscard]] virtual double End() const;
    // Sets every clip's blend durations from its overlaps with the other clips
    // (only between clips that can blend).
    void UpdateBlends();

    // Creates the track's mixer over its clips, in track order; nullptr when the
    // clips' own behaviours do all the work.
    [[nodiscard]] virtual std::unique_ptr<TrackMixer> CreateTrackMixer(const std::vector<const TimelineClip*>& clips);

private:
    std::string name_;
    std::deque<TimelineClip> clips_;
};

} // namespace Engine
