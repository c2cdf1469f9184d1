#pragma once
// A timeline: tracks of clips played together by a TimelinePlayer.
//
// Built in code, for example a panel that fades in and, a second later, out:
//
//   auto timeline = std::make_shared<Engine::TimelineAsset>("PanelShow");
//   auto& fade = timeline->AddTrack<CanvasGroupAlphaTweenTrack>("Panel Fade");
//   auto& in = fade.AddClip(0.0, 0.5);            // from 0 to 1
//   in.settings.From = in.settings.To = ValueSource::CustomValue;
//   in.settings.ToValue = 1;
//   auto& out = fade.AddClip(1.5, 0.5);           // from 1 to 0
//   out.settings.From = out.settings.To = ValueSource::CustomValue;
//   out.settings.FromValue = 1;
//   player.SetTimeline(timeline);
//   player.SetBinding("Panel Fade", panelObject);
//
// (CurrentValue ends take the target's value on the first frame of the whole
// playback, not when their clip begins.)
#include "Engine/Core/Asset.h"
#include "Engine/Timeline/TrackAsset.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class TimelineAsset : public Asset {
public:
    explicit TimelineAsset(std::string name = {}) : Asset(std::move(name)) {}

    template <class T, class... Args>
    T& AddTrack(std::string name, Args&&... args) {
        auto track = std::make_shared<T>(std::forward<Args>(args)...);
        track->SetName(std::move(name));
        T& ref = *track;
        tracks_.push_back(std::move(track));
        return ref;
    }
    void AddTrack(std::shared_ptr<TrackAsset> track);
    [[nodiscard]] const std::vector<std::shared_ptr<TrackAsset>>& Tracks() const { return tracks_; }
    // The first track of that name, or nullptr.
    [[nodiscard]] TrackAsset* FindTrack(const std::string& name) const;

    // The end of the last clip or marker, unless a fixed duration is set.
    [[nodiscard]] double Duration() const;
    void SetFixedDuration(std::optional<double> duration) { fixedDuration_ = duration; }

private:
    std::vector<std::shared_ptr<TrackAsset>> tracks_;
    std::optional<double> fixedDuration_;
};

} // namespace Engine
