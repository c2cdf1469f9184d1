/*
 * Keeps markers sorted by time and gives a copy of them to a mixer, which on each played
 * evaluation raises those between the previous and the current time through the player.
 */
#include "Engine/Timeline/SignalTrack.h"

#include "Engine/Timeline/TimelinePlayer.h"

#include <algorithm>

namespace Engine {
namespace {

class SignalMixer final : public TrackMixer {
public:
    explicit SignalMixer(std::vector<SignalMarker> signals) : signals_(std::move(signals)) {}

    void ProcessFrame(std::span<const ClipInput>, const FrameData& frame, Object* binding) override {
        if (!frame.isPlaying || !frame.player) return;
        const bool fromStart = frame.firstPlayedFrame;
        if (frame.wrapped) {
            // With duration 10, a step from 9.5 that wraps to 0.3 fires the markers up to 10 and
            // then those from 0 to 0.3, with 0 itself included.
            FireBetween(frame, binding, frame.previousTime, frame.duration, fromStart);
            FireBetween(frame, binding, 0, frame.time, true);
        } else {
            FireBetween(frame, binding, frame.previousTime, frame.time, fromStart);
        }
    }

private:
    void FireBetween(const FrameData& frame, Object* binding, double from, double to, bool includeFrom) {
        for (const auto& signal : signals_) {
            // Without includeFrom the start is left out, because the previous advance had it as
            // its included end and would fire it twice.
            const bool after = includeFrom ? signal.time >= from : signal.time > from;
            if (after && signal.time <= to) frame.player->RaiseSignal(signal.name, binding);
        }
    }
    std::vector<SignalMarker> signals_;
};

} // namespace

SignalTrack& SignalTrack::AddSignal(double time, std::string name) {
    SignalMarker marker{time, std::move(name)};
    // upper_bound puts a marker after those of equal time, so they fire in the order added.
    auto at = std::upper_bound(signals_.begin(), signals_.end(), time,
                               [](double t, const SignalMarker& m) { return t < m.time; });
    signals_.insert(at, std::move(marker));
    return *this;
}

double SignalTrack::End() const {
    double end = TrackAsset::End();
    for (const auto& signal : signals_) end = std::max(end, signal.time);
    return end;
}

std::unique_ptr<TrackMixer> SignalTrack::CreateTrackMixer(const std::vector<const TimelineClip*>&) {
    return std::make_unique<SignalMixer>(signals_);
}

} // namespace Engine
