#pragma once
// Raises named signals at times of the timeline while it plays: a signal fires
// in the frame whose advance reaches its time (a looping timeline fires it on
// every lap). The player's signal listeners and the ISignalReceiver components on
// the bound object hear it. Manual Evaluate() calls fire nothing.
#include "Engine/Timeline/TrackAsset.h"

#include <string>
#include <vector>

namespace Engine {

struct SignalMarker {
    double time = 0;
    std::string name;
};

class SignalTrack : public TrackAsset {
public:
    using TrackAsset::TrackAsset;
    SignalTrack& AddSignal(double time, std::string name);
    [[nodiscard]] const std::vector<SignalMarker>& Signals() const { return signals_; }
    [[nodiscard]] double End() const override;
    [[nodiscard]] std::unique_ptr<TrackMixer> CreateTrackMixer(const std::vector<const TimelineClip*>& clips) override;

private:
    std::vector<SignalMarker> signals_;
};

} // namespace Engine
