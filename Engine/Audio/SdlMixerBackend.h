#pragma once
// Sound through SDL2_mixer: one open device, a fixed set of mixing channels, each
// voice of a decoded clip on one channel, and the one music stream of SDL2_mixer for
// streamed clips. SDL2_mixer is process-wide, so only one backend is open at a time.
// A device with nothing to be heard (no sound playing, the music off or paused) is closed
// after a few seconds: SDL's audio thread would otherwise wake for every buffer of
// silence, paused or not. The next sound, or the music turned up, opens it again, and the
// music goes on where it was.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/IAudioBackend.h"

struct _Mix_Music;
using Mix_Music = _Mix_Music;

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
    // Opens the file once to check that it decodes and to read its length, and closes it again:
    // nothing of it is held until it plays.
    [[nodiscard]] std::shared_ptr<AudioClip> LoadStreamedClip(const std::string& path) override;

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
    // Whether the device is closed for the silence.
    [[nodiscard]] bool IsSuspended() const { return suspended_; }
    static constexpr double SilenceBeforeSuspendSeconds = 4.0;

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;

    SdlMixerBackend(int frequency, std::uint16_t format, int channels, int bytesPerFrame);
    // Whether anything could be heard now.
    [[nodiscard]] bool Audible() const;
    void Suspend();
    // Opens the device again; false (and the game runs silent from here) when it cannot.
    bool Resume();
    [[nodiscard]] int ChannelOf(VoiceId voice) const;
    VoiceId PlayStream(const std::shared_ptr<AudioClip>& clip, float gain, bool loop);
    void StopStream();
    [[nodiscard]] bool IsStream(VoiceId voice) const { return voice != 0 && voice == streamVoice_; }

    int frequency_;
    std::uint16_t format_;
    int channels_;
    int bytesPerFrame_;
    std::vector<VoiceId> channelVoices_; // the voice each mixing channel plays, 0 when free
    // The stream that plays: its decoder and open file live only as long as it does.
    MusicHandle stream_;
    VoiceId streamVoice_ = 0;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    float musicGain_ = 0.0f;
    bool streamLoops_ = false;
    std::string streamPath_;
    std::string streamName_;
    // While suspended: the stream to go on with, from this position (seconds).
    bool suspended_ = false;
    bool streamSuspended_ = false;
    double streamPosition_ = 0.0;
    double silentSeconds_ = 0.0;
};

} // namespace Engine
