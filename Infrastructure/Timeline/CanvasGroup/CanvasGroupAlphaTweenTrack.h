#pragma once
// Fades a canvas group's alpha. Clips blend with each other and with the alpha
// the group had before the track applied: alpha = Σ wᵢvᵢ + a₀(1 − Σ wᵢ). Ends set
// to CurrentValue take the group's alpha on the first frame of each playback.
// Nothing is restored when the timeline stops.
//
// Templates over the canvas group type (see TargetConcepts.h); the game uses
// CanvasGroupAlphaTweenTrackFor<Engine::CanvasGroup>.
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TargetConcepts.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

namespace Hollowpine::Timeline::CanvasGroup {

using Tweens::ValueSource;

class CanvasGroupAlphaTweenSettings : public Tweens::SinglePropertyTweenSettings<float> {};

class CanvasGroupAlphaTweenClip
    : public SettingsClip<CanvasGroupAlphaTweenSettings, Engine::ClipCaps::Blending | Engine::ClipCaps::Extrapolation> {};

template <AlphaTarget TCanvasGroup>
class CanvasGroupAlphaTweenMixerFor : public TimelineClipMixer<TCanvasGroup> {
public:
    using TimelineClipMixer<TCanvasGroup>::TimelineClipMixer;
    bool firstFrameHappened = false;

    void OnPlayableDestroy() override { firstFrameHappened = false; }

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        TCanvasGroup* group = this->Target();
        const float a0 = Access::GetAlpha(*group);
        float totalWeight = 0;
        float sum = 0;
        for (const auto& input : inputs) {
            auto* settings = input.template As<CanvasGroupAlphaTweenSettings>();
            if (!settings) continue;
            if (!firstFrameHappened) settings->CaptureCurrentValue(a0);
            const float value = settings->ValueAt(settings->EvaluateAt(input));
            totalWeight += input.weight;
            sum += input.weight * value;
        }
        Access::SetAlpha(*group, sum + a0 * (1 - totalWeight));
        firstFrameHappened = true;
    }
};

template <AlphaTarget TCanvasGroup>
class CanvasGroupAlphaTweenTrackFor : public MixerTrack<CanvasGroupAlphaTweenClip, CanvasGroupAlphaTweenMixerFor<TCanvasGroup>> {
public:
    using MixerTrack<CanvasGroupAlphaTweenClip, CanvasGroupAlphaTweenMixerFor<TCanvasGroup>>::MixerTrack;
};

// Over the engine's canvas group.
using CanvasGroupAlphaTweenMixer = CanvasGroupAlphaTweenMixerFor<Engine::CanvasGroup>;
using CanvasGroupAlphaTweenTrack = CanvasGroupAlphaTweenTrackFor<Engine::CanvasGroup>;

} // namespace Hollowpine::Timeline::CanvasGroup
