/*
 * Builds clips of three kinds: with samples, with only a length, or streamed from a path. The load
 * functions leave the reading to the current audio backend.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/IAudioBackend.h"

namespace Engine {

AudioClip::AudioClip(std::string name, double lengthSeconds, std::shared_ptr<Mix_Chunk> chunk)
    : Asset(std::move(name)), lengthSeconds_(lengthSeconds < 0.0 ? 0.0 : lengthSeconds), chunk_(std::move(chunk)) {}

std::shared_ptr<AudioClip> AudioClip::CreateNull(std::string name, double lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds, nullptr);
}

std::shared_ptr<AudioClip> AudioClip::CreateStreamed(std::string name, double lengthSeconds, std::string path) {
    // Starts as a null clip, so Chunk() stays null and only the flag and path mark it as streamed.
    auto clip = CreateNull(std::move(name), lengthSeconds);
    clip->streamPath_ = std::move(path);
    clip->streamed_ = true;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) { return AudioDevice::Backend().LoadClip(path); }

std::shared_ptr<AudioClip> AudioClip::LoadStreamed(const std::string& path) {
    return AudioDevice::Backend().LoadStreamedClip(path);
}

} // namespace Engine
