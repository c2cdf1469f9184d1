/*
 * Drives a float variable from timeline clips. The local and global mixers hand their target to
 * one shared loop, which reads the settings from each input and writes through SetValue, so
 * subscribers hear of changes. The global mixer adds a step around that loop: it remembers the
 * value before the first write and deals with it when the graph stops.
 */
#pragma once
// Tweens float variables: a local one (a component) or a global one (a data
// asset). Full-weight clips only: value = lerp(From, To, e clamped to [0, 1]).
#include "Engine/Core/Math.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/PlaybackContext.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"
#include "Infrastructure/Variables/GlobalFloatVariable.h"
#include "Infrastructure/Variables/LocalFloatVariable.h"

#include <optional>

namespace Hollowpine::Timeline::Variables {

class FloatVariableTweenSettings : public Tweens::TweenSettings {
public:
    float From = 0;
    float To = 1;
};

namespace Detail {
// Shared by both mixers, which differ only in variable and settings type. With no applicable clip
// nothing is written and the variable keeps its value.
template <class TVariable, class TSettings>
void MixFloat(TVariable& variable, std::span<const Engine::ClipInput> inputs) {
    for (const auto& input : inputs) {
        if (input.weight < 1) continue;
        auto* settings = input.template As<TSettings>();
        if (!settings) continue;
        // From 2 to 6 at eased 0.25 writes 3. Each applicable clip writes in turn, so the last one
        // wins, though subscribers can see the earlier values too.
        variable.SetValue(Engine::Mathf::Lerp(settings->From, settings->To, settings->EvaluateAt(input)));
    }
}
} // namespace Detail

class FloatVariableTweenClip : public SettingsClip<FloatVariableTweenSettings, Engine::ClipCaps::Extrapolation> {};

class FloatVariableTweenMixer : public TimelineClipMixer<Infrastructure::Variables::LocalFloatVariable> {
public:
    using TimelineClipMixer::TimelineClipMixer;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        Detail::MixFloat<Infrastructure::Variables::LocalFloatVariable, FloatVariableTweenSettings>(*Target(), inputs);
    }
};

class FloatVariableTweenTrack : public MixerTrack<FloatVariableTweenClip, FloatVariableTweenMixer> {
public:
    using MixerTrack::MixerTrack;
};

// Inherits From and To unchanged; the global mixer asks its inputs for this type.
class GlobalFloatVariableTweenSettings : public FloatVariableTweenSettings {};
class GlobalFloatVariableTweenClip : public SettingsClip<GlobalFloatVariableTweenSettings, Engine::ClipCaps::Extrapolation> {};

// Captures the variable's value on the first frame. A preview (no running game)
// writes it back when the graph stops; the running game keeps the last value.
class GlobalFloatVariableTweenMixer : public TimelineClipMixer<Infrastructure::Variables::GlobalFloatVariable> {
public:
    using TimelineClipMixer::TimelineClipMixer;
    // Empty until the first mixed frame of a playback.
    std::optional<float> capturedValue;

    void OnGraphStop() override {
        if (capturedValue && !IsApplicationRunning())
            if (auto* variable = Target()) variable->SetValue(*capturedValue);
        // Cleared whether or not the value was written back, so that the next playback captures
        // afresh instead of restoring an old value.
        capturedValue.reset();
    }

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        // Must come before the loop, which overwrites the variable. If it holds 3 and the tween
        // runs from 0 to 1, a preview has to put back 3.
        if (!capturedValue) capturedValue = Target()->Value();
        Detail::MixFloat<Infrastructure::Variables::GlobalFloatVariable, GlobalFloatVariableTweenSettings>(*Target(), inputs);
    }
};

class GlobalFloatVariableTweenTrack : public MixerTrack<GlobalFloatVariableTweenClip, GlobalFloatVariableTweenMixer> {
public:
    using MixerTrack::MixerTrack;
};

} // namespace Hollowpine::Timeline::Variables
