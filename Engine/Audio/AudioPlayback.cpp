/*
 * Starts voices on the current backend and records each with its id, its own scale and the gain
 * last sent. Changes of volume, mute or group are pushed at once through ApplyGains, while level
 * changes inside the mixer are heard only when Refresh runs. The backend is held weakly, so a
 * voice whose backend is gone counts as finished.
 */
#include "Engine/Audio/AudioPlayback.h"

#include <algorithm>

#include "Engine/Audio/AudioDevice.h"

namespace Engine {
namespace {

// NaN fails the comparison and becomes 0.
float Clamp01(float value) { return value > 0.0f ? std::min(value, 1.0f) : 0.0f; }

} // namespace

AudioPlayback::~AudioPlayback() { Stop(); }

void AudioPlayback::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    ApplyGains();
}

void AudioPlayback::SetMute(bool mute) {
    mute_ = mute;
    ApplyGains();
}

void AudioPlayback::SetOutputAudioMixerGroup(std::shared_ptr<AudioMixerGroup> group) {
    group_ = std::move(group);
    ApplyGains();
}

void AudioPlayback::Play() {
    if (!clip_) return;
    for (const auto& voice : voices_) {
        if (!voice.isClip) continue;
        if (auto backend = voice.backend.lock()) backend->Stop(voice.id);
    }
    // Only the voices of Play are dropped; one-shots stay listed so that Stop and gain changes
    // still reach them.
    std::erase_if(voices_, [](const Voice& voice) { return voice.isClip; });
    Start(clip_, 1.0f, loop_, true);
}

void AudioPlayback::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) return;
    // The scale has a floor but no ceiling: 2.0 at volume 0.4 gives 0.8, and the backend clamps
    // the final product to 1.
    Start(clip, std::max(volumeScale, 0.0f), false, false);
}

void AudioPlayback::Stop() {
    for (const auto& voice : voices_) {
        if (auto backend = voice.backend.lock()) backend->Stop(voice.id);
    }
    voices_.clear();
}

bool AudioPlayback::IsPlaying() const { return std::any_of(voices_.begin(), voices_.end(), StillPlaying); }

float AudioPlayback::EffectiveGain(float volumeScale) const {
    if (mute_) return 0.0f;
    const float groupGain = group_ ? group_->EffectiveGain() : 1.0f;
    return volume_ * volumeScale * groupGain;
}

void AudioPlayback::Refresh() {
    std::erase_if(voices_, [](const Voice& voice) { return !StillPlaying(voice); });
    ApplyGains();
}

void AudioPlayback::Start(const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop, bool isClip) {
    auto backend = AudioDevice::SharedBackend();
    const float gain = EffectiveGain(volumeScale);
    const VoiceId id = backend->Play(clip, gain, loop);
    // Id 0 means nothing started, so there is no voice to follow.
    if (id == 0) return;
    voices_.push_back({backend, id, volumeScale, gain, isClip});
}

void AudioPlayback::ApplyGains() {
    for (auto& voice : voices_) {
        const float gain = EffectiveGain(voice.volumeScale);
        // Steady voices cost no backend call, although Refresh comes through here every frame.
        if (gain == voice.appliedGain) continue;
        if (auto backend = voice.backend.lock()) backend->SetGain(voice.id, gain);
        voice.appliedGain = gain;
    }
}

bool AudioPlayback::StillPlaying(const Voice& voice) {
    const auto backend = voice.backend.lock();
    return backend && backend->IsPlaying(voice.id);
}

} // namespace Engine
