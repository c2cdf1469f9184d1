/*
 * Fits the shared colour tween to sprite renderers, with the renderer type left as a template
 * parameter so that the same clip and settings serve any type meeting ColorTarget.
 */
#pragma once
// Tweens a sprite renderer's colour; full-weight clips only (see ColorTween.h).
#include "Infrastructure/Timeline/ColorTween.h"

namespace Hollowpine::Timeline::Tweens {

// Adds no data; it is a separate type that the mixer below names as its settings type.
class SpriteRendererColorTweenSettings : public ColorTweenSettings {};
class SpriteRendererColorTweenClip : public SettingsClip<SpriteRendererColorTweenSettings, Engine::ClipCaps::Extrapolation> {};

template <ColorTarget TRenderer>
class SpriteRendererColorTweenMixerFor : public ColorTweenMixer<TRenderer, SpriteRendererColorTweenSettings> {
public:
    using ColorTweenMixer<TRenderer, SpriteRendererColorTweenSettings>::ColorTweenMixer;
};

// Only the mixer depends on TRenderer, so the clip type is the same for every renderer.
template <ColorTarget TRenderer>
class SpriteRendererColorTweenTrackFor
    : public MixerTrack<SpriteRendererColorTweenClip, SpriteRendererColorTweenMixerFor<TRenderer>> {
public:
    using MixerTrack<SpriteRendererColorTweenClip, SpriteRendererColorTweenMixerFor<TRenderer>>::MixerTrack;
};

// Over the engine's sprite renderer.
using SpriteRendererColorTweenMixer = SpriteRendererColorTweenMixerFor<Engine::SpriteRenderer>;
using SpriteRendererColorTweenTrack = SpriteRendererColorTweenTrackFor<Engine::SpriteRenderer>;

} // namespace Hollowpine::Timeline::Tweens
