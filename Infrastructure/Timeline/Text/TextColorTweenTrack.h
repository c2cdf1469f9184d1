#pragma once
// Tweens a text's colour between two 8-bit colours; full-weight clips only, the
// bytes lerped at the eased progress clamped to [0, 1].
//
// Templates over the text type (see TargetConcepts.h).
#include "Engine/UI/Text.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TargetConcepts.h"
#include "Infrastructure/Timeline/Text/Color32.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

namespace Hollowpine::Timeline::Text {

class TextColorTweenSettings : public Tweens::TweenSettings {
public:
    Color32 from{};
    Color32 to{};
};

class TextColorTweenClip : public SettingsClip<TextColorTweenSettings, Engine::ClipCaps::Extrapolation> {};

template <ColorTarget TText>
class TextColorTweenMixerFor : public TimelineClipMixer<TText> {
public:
    using TimelineClipMixer<TText>::TimelineClipMixer;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        for (const auto& input : inputs) {
            if (input.weight < 1) continue;
            auto* settings = input.template As<TextColorTweenSettings>();
            if (!settings) continue;
            const float eased = Engine::Mathf::Clamp01(settings->EvaluateAt(input));
            Access::SetColor(*this->Target(), Color32::Lerp(settings->from, settings->to, eased).ToColor());
        }
    }
};

template <ColorTarget TText>
class TextColorTweenTrackFor : public MixerTrack<TextColorTweenClip, TextColorTweenMixerFor<TText>> {
public:
    using MixerTrack<TextColorTweenClip, TextColorTweenMixerFor<TText>>::MixerTrack;
};

// Over the engine's text field.
using TextColorTweenMixer = TextColorTweenMixerFor<Engine::Text>;
using TextColorTweenTrack = TextColorTweenTrackFor<Engine::Text>;

} // namespace Hollowpine::Timeline::Text
