#pragma once
// What plays sound: SDL2_mixer on a real (or dummy) device, or the null backend that
// only keeps time and records. Sources talk to the backend through voice ids.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Engine/Audio/AudioClip.h"

namespace Engine {

// One playing sound. 0 means "nothing is playing".
using VoiceId = std::uint64_t;

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // A short name for logs and tests ("SDL2_mixer", "null").
    [[nodiscard]] virtual std::string_view Name() const = 0;
    // Loads a WAV or OGG file decoded whole; empty, with an error logged, when it cannot be read.
    [[nodiscard]] virtual std::shared_ptr<AudioClip> LoadClip(const std::string& path) = 0;
    // Reads only the length of a WAV or OGG file: its samples are decoded when it plays and
    // held only while it does. Empty, with an error logged, when it cannot be read.
    [[nodiscard]] virtual std::shared_ptr<AudioClip> LoadStreamedClip(const std::string& path) = 0;

    // Starts a clip at a linear gain (clamped to [0, 1]), once or looping; 0 when it could not start.
    // One streamed clip plays at a time: starting another stops the stream that plays (a
    // voice of its own ends), while decoded clips play side by side with it.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) = 0;
    // Stops a voice; unknown or finished voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    // True from Play until the voice ends or is stopped; a paused voice still counts as playing.
    [[nodiscard]] virtual bool IsPlaying(VoiceId voice) const = 0;

    // Pauses or resumes every voice; voices started while paused start paused.
    virtual void SetPaused(bool paused) = 0;
    [[nodiscard]] virtual bool IsPaused() const = 0;

    // Called once per frame with the real time that passed.
    virtual void Update(double unscaledDeltaSeconds) = 0;
};

} // namespace Engine
