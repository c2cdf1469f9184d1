#pragma once
// Tweens an image's fill amount. Blends like the canvas-group alpha, and holds
// each clip's end: in the frame after the timeline left a clip (even when that
// frame jumped past the clip's end) the clip still counts, with its last weight
// and its ToValue, so the fill lands exactly on the end value.
//
// Templates over the image type (see TargetConcepts.h).
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TargetConcepts.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"
#include "Infrastructure/Timeline/Tweens/TweenSettings.h"

#include <vector>

namespace Hollowpine::Timeline::Image {

using Tweens::ValueSource;

class ImageFillAmountTweenSettings : public Tweens::SinglePropertyTweenSettings<float> {};

class ImageFillAmountTweenClip
    : public SettingsClip<ImageFillAmountTweenSettings, Engine::ClipCaps::Blending | Engine::ClipCaps::Extrapolation> {};

template <FillAmountTarget TImage>
class ImageFillAmountTweenMixerFor : public TimelineClipMixer<TImage> {
public:
    using TimelineClipMixer<TImage>::TimelineClipMixer;
    bool firstFrameHappened = false;

    void OnPlayableDestroy() override { firstFrameHappened = false; }

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        TImage* image = this->Target();
        const float f0 = Access::GetFillAmount(*image);
        if (lastWeights.size() < inputs.size()) lastWeights.assign(inputs.size(), 0.0f);
        float totalWeight = 0;
        float sum = 0;
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const auto& input = inputs[i];
            auto* settings = input.template As<ImageFillAmountTweenSettings>();
            if (!settings) continue;
            if (!firstFrameHappened) settings->CaptureCurrentValue(f0);
            const float previous = lastWeights[i];
            const float current = input.weight;
            lastWeights[i] = current;
            if (previous > 0 && current == 0) {
                totalWeight += previous;
                sum += previous * settings->ToValue;
            } else {
                totalWeight += current;
                sum += current * settings->ValueAt(settings->EvaluateAt(input));
            }
        }
        Access::SetFillAmount(*image, sum + f0 * (1 - totalWeight));
        firstFrameHappened = true;
    }

    std::vector<float> lastWeights;
};

template <FillAmountTarget TImage>
class ImageFillAmountTweenTrackFor : public MixerTrack<ImageFillAmountTweenClip, ImageFillAmountTweenMixerFor<TImage>> {
public:
    using MixerTrack<ImageFillAmountTweenClip, ImageFillAmountTweenMixerFor<TImage>>::MixerTrack;
};

// Over the engine's image.
using ImageFillAmountTweenMixer = ImageFillAmountTweenMixerFor<Engine::Image>;
using ImageFillAmountTweenTrack = ImageFillAmountTweenTrackFor<Engine::Image>;

} // namespace Hollowpine::Timeline::Image
