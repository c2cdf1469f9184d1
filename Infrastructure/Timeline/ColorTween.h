#pragma once
// The colour tweens (image, sprite renderer): settings with two colours and a
// mixer that applies only clips at full weight, as a per-channel lerp at the eased
// progress clamped to [0, 1] (the last full-weight clip wins).
#include "Engine/Core/Math.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TargetConcepts.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

namespace Hollowpine::Timeline {

class ColorTweenSettings : public Tweens::TweenSettings {
public:
    Engine::Color from = Engine::Color::White();
    Engine::Color to = Engine::Color::White();
};

template <ColorTarget TTarget, class TSettings>
class ColorTweenMixer : public TimelineClipMixer<TTarget> {
public:
    using TimelineClipMixer<TTarget>::TimelineClipMixer;

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        for (const auto& input : inputs) {
            if (input.weight < 1) continue;
            auto* settings = input.template As<TSettings>();
            if (!settings) continue;
            const float eased = Engine::Mathf::Clamp01(settings->EvaluateAt(input));
            Access::SetColor(*this->Target(), Engine::Color::Lerp(settings->from, settings->to, eased));
        }
    }
};

} // namespace Hollowpine::Timeline
