#pragma once
// Sound through SDL2_mixer: one open device, a fixed set of mixing channels, each
// voice on one channel. SDL2_mixer is process-wide, so only one backend is open at a time.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/IAudioBackend.h"

namespace Engine {

class SdlMixerBackend final : public IAudioBackend {
public:
    static constexpr int ChannelCount = 32;

    // Opens the default sound device (SDL_AUDIODRIVER picks the driver). Empty, with the
    // reason in error, when no device can be opened or a backend is open already.
    [[nodiscard]] static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "SDL2_mixer"; }
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;

    // 0 when every channel is busy: a sound dropped in a crowd is not worth an error.
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    [[nodiscard]] bool IsPlaying(VoiceId voice) const override;
    void SetPaused(bool paused) override;
    [[nodiscard]] bool IsPaused() const override { return paused_; }
    void Update(double unscaledDeltaSeconds) override;

    // The device format as opened.
    [[nodiscard]] int Frequency() const { return frequency_; }
    [[nodiscard]] int Channels() const { return channels_; }

private:
    SdlMixerBackend(int frequency, int channels, int bytesPerFrame);
    [[nodiscard]] int ChannelOf(VoiceId voice) const;

    int frequency_;
    int channels_;
    int bytesPerFrame_;
    std::vector<VoiceId> channelVoices_; // the voice each mixing channel plays, 0 when free
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
};

} // namespace Engine
