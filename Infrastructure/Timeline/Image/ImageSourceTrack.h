#pragma once
// Switches an image's picture. The picture present on the first frame is the
// default; the clip with the largest weight sets its picture; when clips fade
// so that the default should show through (largest weight below 1 − Σ weights)
// the default is set. When the timeline stops, the default comes back unless the
// game is running and the track's post-playback state is LeaveAsIs (the default).
//
// Templates over the image type (see TargetConcepts.h).
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/PlaybackContext.h"
#include "Infrastructure/Timeline/PostPlaybackState.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TargetConcepts.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"

namespace Hollowpine::Timeline::Image {

template <class TSprite>
class ImageSourceSettings : public Engine::ClipBehaviour {
public:
    TSprite ImageSource{};
};

template <class TSprite>
class ImageSourceClip : public SettingsClip<ImageSourceSettings<TSprite>, Engine::ClipCaps::None> {};

template <SpriteTarget TImage>
class ImageSourceMixerFor : public TimelineClipMixer<TImage> {
public:
    using Sprite = SpriteOf<TImage>;
    using TimelineClipMixer<TImage>::TimelineClipMixer;

    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;
    bool firstFrameHappened = false;
    Sprite defaultSprite{};

    void OnGraphStop() override {
        // A running game keeps the last picture unless told to revert; a preview always reverts.
        if (firstFrameHappened && (postPlaybackState == PostPlaybackState::Revert || !IsApplicationRunning()))
            if (auto* image = this->Target()) Access::SetSprite(*image, defaultSprite);
        firstFrameHappened = false;
    }

protected:
    void Mix(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&) override {
        TImage* image = this->Target();
        if (!firstFrameHappened) {
            defaultSprite = Access::GetSprite(*image);
            firstFrameHappened = true;
        }
        float totalWeight = 0;
        float greatestWeight = 0;
        int activeInputs = 0;
        for (const auto& input : inputs) {
            auto* settings = input.template As<ImageSourceSettings<Sprite>>();
            if (!settings) continue;
            totalWeight += input.weight;
            if (input.weight > greatestWeight) {
                greatestWeight = input.weight;
                Access::SetSprite(*image, settings->ImageSource);
            }
            if (input.weight > 0) ++activeInputs;
        }
        if (activeInputs == 1) return;
        if (greatestWeight < 1 - totalWeight) Access::SetSprite(*image, defaultSprite);
    }
};

template <SpriteTarget TImage>
class ImageSourceTrackFor : public MixerTrack<ImageSourceClip<SpriteOf<TImage>>, ImageSourceMixerFor<TImage>> {
public:
    using MixerTrack<ImageSourceClip<SpriteOf<TImage>>, ImageSourceMixerFor<TImage>>::MixerTrack;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

protected:
    void Configure(ImageSourceMixerFor<TImage>& mixer) override { mixer.postPlaybackState = postPlaybackState; }
};

// Over the engine's image (its clips: ImageSourceTrack::ClipType).
using ImageSourceMixer = ImageSourceMixerFor<Engine::Image>;
using ImageSourceTrack = ImageSourceTrackFor<Engine::Image>;

} // namespace Hollowpine::Timeline::Image
