#pragma once
// Sound through SDL2_mixer: one open device, a fixed set of mixing channels, each
// voice of a decoded clip on one channel, and one piece of music for streamed clips.
// The music is decoded whole, once, on a thread of its own as soon as it is heard, and
// looped from memory by the mixer's music hook: between two buffers the audio thread only
// adds samples, where SDL2_mixer's own music would decode Vorbis for every buffer.
// SDL2_mixer is process-wide, so only one backend is open at a time.
// A device with nothing to be heard (no sound playing, the music off or paused) is closed
// after a few seconds: SDL's audio thread would otherwise wake for every buffer of
// silence, paused or not. The next sound, or the music turned up, opens it again, and the
// music goes on where it was.
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Audio/IAudioBackend.h"

struct _Mix_Music;
using Mix_Music = _Mix_Music;

namespace Engine {

class SdlMixerBackend final : public IAudioBackend {
public:
    static constexpr int ChannelCount = 32;
    // Frames a buffer of the device holds. The audio thread wakes once a buffer, whatever
    // plays (about 43 times a second here), and a sound that starts waits up to one buffer
    // to be mixed in, 23 ms at 44.1 kHz, before the device's own queue: the taps and the
    // voices (whose mouths move from the frame they start) are heard at once.
    static constexpr int BufferFrames = 1024;

    // Opens the default sound device (SDL_AUDIODRIVER picks the driver) with buffers of the
    // given frames. Empty, with the reason in error, when no device can be opened or a backend
    // is open already.
    [[nodiscard]] static std::unique_ptr<SdlMixerBackend> Open(std::string& error, int bufferFrames = BufferFrames);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    [[nodiscard]] std::string_view Name() const override { return "SDL2_mixer"; }
    [[nodiscard]] std::shared_ptr<AudioClip> LoadClip(const std::string& path) override;
    // Opens the file once to check that it decodes and to read its length, and closes it again:
    // nothing of it is held until it plays. Its samples are decoded in the first update in
    // which it is heard (the music starts as soon as they are there) and let go when it
    // stops or the device is closed for the silence.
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

    // The music as the audio thread plays it: its linear gain, whether it is paused, and
    // whether its samples are decoded and held (false while they are being decoded).
    [[nodiscard]] float MusicGain() const;
    [[nodiscard]] bool IsMusicPaused() const;
    [[nodiscard]] bool HoldsMusicSamples() const;
    // The music's next frame to play (frames of the device's rate).
    [[nodiscard]] std::size_t MusicPosition() const;
    // Whether the music's samples wait for it to be heard (and the next update) before they
    // are decoded.
    [[nodiscard]] bool MusicWaitsToBeHeard() const { return decodePending_; }

private:
    struct MusicDeleter {
        void operator()(Mix_Music* music) const;
    };
    using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;
    // What the audio thread and the decoding thread share with the backend.
    struct Music;

    SdlMixerBackend(int frequency, std::uint16_t format, int channels, int bytesPerFrame, int bufferFrames);
    // Whether anything could be heard now.
    [[nodiscard]] bool Audible() const;
    void Suspend();
    // Opens the device again; false (and the game runs silent from here) when it cannot.
    bool Resume();
    [[nodiscard]] int ChannelOf(VoiceId voice) const;
    VoiceId PlayStream(const std::shared_ptr<AudioClip>& clip, float gain, bool loop);
    // Starts the music from a frame; its samples are decoded once it is heard.
    void StartMusic(const std::string& path, std::size_t fromFrame, bool loop);
    // Stops the music and lets go of its samples (waiting for a decoding under way).
    void ReleaseMusic();
    void ReleaseSamples();
    // Decodes the music's samples once it is heard (not paused, not at no level).
    void DecodeMusicWhenHeard();
    // Music that waits for its samples and is heard now needs the next update.
    void AskForDecoding();
    [[nodiscard]] bool MusicHeard() const;
    void HookMusic();
    [[nodiscard]] bool MusicEnded() const;
    void StopStream();
    [[nodiscard]] bool IsStream(VoiceId voice) const { return voice != 0 && voice == streamVoice_; }

    int frequency_;
    std::uint16_t format_;
    int channels_;
    int bytesPerFrame_;
    int bufferFrames_;
    std::vector<VoiceId> channelVoices_; // the voice each mixing channel plays, 0 when free
    std::unique_ptr<Music> music_;
    // The decoding of the music's samples, while it runs.
    std::thread decoder_;
    std::string decodePath_;
    bool decodePending_ = false;  // the music waits to be heard for its samples to be decoded
    VoiceId streamVoice_ = 0;
    VoiceId nextVoice_ = 1;
    bool paused_ = false;
    float musicGain_ = 0.0f;
    bool streamLoops_ = false;
    std::string streamPath_;
    std::string streamName_;
    // While suspended: the stream to go on with, from this frame.
    bool suspended_ = false;
    bool streamSuspended_ = false;
    std::size_t streamPosition_ = 0;
    double silentSeconds_ = 0.0;
};

} // namespace Engine
