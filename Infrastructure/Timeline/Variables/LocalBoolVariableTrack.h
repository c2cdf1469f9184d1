#pragma once
// Switches a local bool variable: every frame it starts from the present value,
// every clip with a weight above 0 overrides it (the last in track order wins),
// and the result is written. A preview (no running game) resets the variable when
// the graph stops; the running game keeps the last value.
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/PlaybackContext.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"

namespace Hollowpine::Timeline::Variables {

class LocalBoolVariableSettings : public Engine::ClipBehaviour {
public:
    bool value = false;
};

class LocalBoolVariableClip : public SettingsClip<LocalBoolVariableSettings, Engine::ClipCaps::None> {};

class LocalBoolVariableMixer : public TimelineClipMixer<Infrastructure::Variables::LocalBoolVariable> {
public:
    using TimelineClipMixer::TimelineClipMixer;

    void OnGraphStop() override {
        if (IsApplicationRunning()) return;
        if (auto* variable = Target()) variable->Reset();
    }

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        bool value = Target()->Value();
        for (const auto& input : inputs)
            if (input.weight > 0)
                if (auto* settings = input.As<LocalBoolVariableSettings>()) value = settings->value;
        Target()->SetValue(value);
    }
};

class LocalBoolVariableTrack : public MixerTrack<LocalBoolVariableClip, LocalBoolVariableMixer> {
public:
    using MixerTrack::MixerTrack;
};

} // namespace Hollowpine::Timeline::Variables
