/*
 * Binds the shared colour tween to images: the track creates the mixer, which reads its clips'
 * settings and writes the eased colour, all through inherited code.
 */
#pragma once
// Tweens an image's colour; full-weight clips only (see ColorTween.h).
#include "Infrastructure/Timeline/ColorTween.h"

namespace Hollowpine::Timeline::Image {

class ImageColorTweenSettings : public ColorTweenSettings {};
// Extrapolation without Blending: the mixer skips weights below 1, so a crossfade would leave the
// colour unchanged.
class ImageColorTweenClip : public SettingsClip<ImageColorTweenSettings, Engine::ClipCaps::Extrapolation> {};

template <ColorTarget TImage>
class ImageColorTweenMixerFor : public ColorTweenMixer<TImage, ImageColorTweenSettings> {
public:
    using ColorTweenMixer<TImage, ImageColorTweenSettings>::ColorTweenMixer;
};

template <ColorTarget TImage>
class ImageColorTweenTrackFor : public MixerTrack<ImageColorTweenClip, ImageColorTweenMixerFor<TImage>> {
public:
    using MixerTrack<ImageColorTweenClip, ImageColorTweenMixerFor<TImage>>::MixerTrack;
};

// Over the engine's image.
using ImageColorTweenMixer = ImageColorTweenMixerFor<Engine::Image>;
using ImageColorTweenTrack = ImageColorTweenTrackFor<Engine::Image>;

} // namespace Hollowpine::Timeline::Image
