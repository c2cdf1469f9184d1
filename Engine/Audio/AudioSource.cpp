/*
 * Lets Play and PlayOneShot through to the playback object only while the component is active and
 * enabled, and logs a warning otherwise.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Core/Log.h"

namespace Engine {

void AudioSource::Play() {
    if (CanPlay()) playback_.Play();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (CanPlay()) playback_.PlayOneShot(clip, volumeScale);
}

void AudioSource::OnEnable() {
    // Skips CanPlay; without a clip this does nothing.
    if (playOnAwake_) playback_.Play();
}

bool AudioSource::CanPlay() const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("[AudioSource]: '" + Name() + "' is disabled or inactive; its sound is not played");
    return false;
}

} // namespace Engine
