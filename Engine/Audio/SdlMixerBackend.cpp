#include "Engine/Audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <mutex>
#include <utility>

#include "Engine/Audio/PcmLoop.h"
#include "Engine/Audio/VorbisDecoder.h"
#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Log.h"

namespace Engine {

// Lock order: SDL's device lock (held around the hook) before the mutex, never the other
// way round, so nothing here calls SDL2_mixer while holding the mutex.
struct SdlMixerBackend::Music {
    explicit Music(int channels) : channels(channels) {}

    const int channels;
    mutable std::mutex mutex;
    PcmLoop loop;                    // the loop points into samples
    std::shared_ptr<const DecodedPcm> samples;
    std::uint64_t generation = 0;    // a decoding for an older start is thrown away
    std::string failure;             // why the last decoding failed, for the main thread to say

    static void SDLCALL Mix(void* self, Uint8* stream, int length) {
        auto& music = *static_cast<Music*>(self);
        const std::scoped_lock lock(music.mutex);
        const auto frameBytes = static_cast<std::size_t>(music.channels) * sizeof(std::int16_t);
        music.loop.MixInto(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(length) / frameBytes);
    }
};

namespace {

bool backendOpen = false;

int ToMixerVolume(float gain) {
    const float clamped = gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error, int bufferFrames) {
    if (backendOpen) {
        error = "SDL2_mixer is open already";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // OGG support is optional: WAV still plays when the decoder is missing.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, bufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(ChannelCount);
    backendOpen = true;
    std::unique_ptr<SdlMixerBackend> backend(
        new SdlMixerBackend(frequency, format, channels, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8),
                            bufferFrames));
    backend->HookMusic();
    return backend;
}

SdlMixerBackend::SdlMixerBackend(int frequency, std::uint16_t format, int channels, int bytesPerFrame,
                                 int bufferFrames)
    : frequency_(frequency), format_(format), channels_(channels), bytesPerFrame_(bytesPerFrame),
      bufferFrames_(bufferFrames),
      channelVoices_(ChannelCount, 0), music_(std::make_unique<Music>(channels)) {}

SdlMixerBackend::~SdlMixerBackend() {
    if (!suspended_) {
        Mix_HaltChannel(-1);
        StopStream();
        Mix_HookMusic(nullptr, nullptr);
        Mix_CloseAudio();
    }
    ReleaseMusic();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    backendOpen = false;
}

std::shared_ptr<AudioClip> SdlMixerBackend::LoadClip(const std::string& path) {
    // Opened separately so that a missing file is reported as such, not as a decoder error.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        Log::Error("[SdlMixerBackend]: cannot load sound '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    // The samples are converted to the device's format, which needs the device.
    if (suspended_) Resume();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 1);
    if (chunk == nullptr) {
        Log::Error("[SdlMixerBackend]: cannot load sound '" + path + "': " + Mix_GetError());
        return nullptr;
    }
    // The chunk holds samples already converted to the device format.
    const double bytesPerSecond = static_cast<double>(frequency_) * bytesPerFrame_;
    const double length = bytesPerSecond > 0.0 ? chunk->alen / bytesPerSecond : 0.0;
    return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), length,
                                       std::shared_ptr<Mix_Chunk>(chunk, Mix_FreeChunk));
}

std::shared_ptr<AudioClip> SdlMixerBackend::LoadStreamedClip(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        Log::Error("[SdlMixerBackend]: cannot load sound '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    const MusicHandle music(Mix_LoadMUS_RW(file, 1));
    if (!music) {
        Log::Error("[SdlMixerBackend]: cannot load sound '" + path + "': " + Mix_GetError());
        return nullptr;
    }
    const double length = Mix_MusicDuration(music.get());
    return AudioClip::CreateStreamed(std::filesystem::path(path).stem().string(), length > 0.0 ? length : 0.0, path);
}

void SdlMixerBackend::MusicDeleter::operator()(Mix_Music* music) const { Mix_FreeMusic(music); }

VoiceId SdlMixerBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
    if (!clip) return 0;
    if (suspended_) {
        if (clip->IsStreamed()) streamSuspended_ = false;  // another theme takes over
        if (!Resume()) return 0;
    }
    if (clip->IsStreamed()) return PlayStream(clip, gain, loop);
    if (clip->Chunk() == nullptr) return 0;
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0) return 0;
    // The level is set before the first sample is mixed, so a quiet sound never starts loud.
    Mix_Volume(channel, ToMixerVolume(gain));
    if (Mix_PlayChannel(channel, clip->Chunk(), loop ? -1 : 0) < 0) {
        Log::Warning("[SdlMixerBackend]: cannot play '" + clip->Name() + "': " + Mix_GetError());
        return 0;
    }
    if (paused_) Mix_Pause(channel);
    const VoiceId id = nextVoice_++;
    channelVoices_[static_cast<std::size_t>(channel)] = id;
    return id;
}

VoiceId SdlMixerBackend::PlayStream(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
    // Checked before the old music stops, so that a file that went missing leaves the music as it was.
    std::error_code error;
    if (!std::filesystem::is_regular_file(clip->StreamPath(), error)) {
        Log::Warning("[SdlMixerBackend]: cannot play '" + clip->Name() + "': '" + clip->StreamPath() + "' is missing");
        return 0;
    }
    StopStream();
    musicGain_ = gain;
    streamLoops_ = loop;
    streamPath_ = clip->StreamPath();
    streamName_ = clip->Name();
    StartMusic(streamPath_, 0, loop);
    streamVoice_ = nextVoice_++;
    return streamVoice_;
}

void SdlMixerBackend::HookMusic() { Mix_HookMusic(&Music::Mix, music_.get()); }

void SdlMixerBackend::StartMusic(const std::string& path, std::size_t fromFrame, bool loop) {
    if (decoder_.joinable()) decoder_.join();
    // Another theme's samples go before this one's are decoded: one theme is held at a time.
    ReleaseSamples();
    {
        const std::scoped_lock lock(music_->mutex);
        ++music_->generation;
        music_->failure.clear();
        music_->loop.SetGain(musicGain_);
        music_->loop.SetPaused(paused_);
        music_->loop.Start(fromFrame, loop);
    }
    decodePath_ = path;
    decodePending_ = true;
    AskForDecoding();
}

bool SdlMixerBackend::MusicHeard() const { return !suspended_ && !paused_ && musicGain_ > 0.0f; }

void SdlMixerBackend::AskForDecoding() {
    if (decodePending_ && MusicHeard()) FrameRequests::RequestFrame();
}

void SdlMixerBackend::DecodeMusicWhenHeard() {
    // A theme that starts unheard (the music switched off, the game paused) waits silently
    // for its samples until it is heard: a theme never heard is never held. The decoding
    // starts in the next update, not in Play: a scene's first frame starts its theme before
    // the music switch is applied to the mixer in the same frame.
    if (!decodePending_ || !MusicHeard()) return;
    decodePending_ = false;
    std::uint64_t generation = 0;
    {
        const std::scoped_lock lock(music_->mutex);
        generation = music_->generation;
    }
    if (decoder_.joinable()) decoder_.join();
    // Decoding a theme whole takes tens of milliseconds: not on the frame that starts it.
    // The music is silent until its samples are there, and then starts from its frame.
    // Not SDL2_mixer's loading: it holds the device's lock while it decodes, and the
    // sounds that play would stop for as long.
    decoder_ = std::thread([music = music_.get(), path = decodePath_, generation, frequency = frequency_] {
        auto decoded = std::make_shared<DecodedPcm>();
        std::string error;
        const bool read = DecodeVorbis(path, frequency, music->channels, *decoded, error);
        const std::scoped_lock lock(music->mutex);
        if (generation != music->generation) return;  // a later start or a stop came first
        if (!read) {
            music->failure = error;
            music->loop.Stop();
            return;
        }
        music->samples = std::move(decoded);
        music->loop.SetSamples(music->samples->samples.data(), music->samples->Frames(), music->channels);
    });
}

void SdlMixerBackend::ReleaseSamples() {
    // Freed outside the lock: megabytes are not let go while the audio thread waits.
    std::shared_ptr<const DecodedPcm> released;
    {
        const std::scoped_lock lock(music_->mutex);
        music_->loop.SetSamples(nullptr, 0, 0);
        std::swap(released, music_->samples);
    }
}

void SdlMixerBackend::ReleaseMusic() {
    decodePending_ = false;
    if (decoder_.joinable()) decoder_.join();
    {
        const std::scoped_lock lock(music_->mutex);
        ++music_->generation;
        music_->loop.Stop();
    }
    ReleaseSamples();
}

bool SdlMixerBackend::MusicEnded() const {
    const std::scoped_lock lock(music_->mutex);
    return music_->loop.Ended();
}

float SdlMixerBackend::MusicGain() const {
    const std::scoped_lock lock(music_->mutex);
    return music_->loop.Gain();
}

bool SdlMixerBackend::IsMusicPaused() const {
    const std::scoped_lock lock(music_->mutex);
    return music_->loop.IsPaused();
}

std::size_t SdlMixerBackend::MusicPosition() const {
    const std::scoped_lock lock(music_->mutex);
    return music_->loop.Position();
}

bool SdlMixerBackend::HoldsMusicSamples() const {
    const std::scoped_lock lock(music_->mutex);
    return music_->loop.HasSamples();
}

void SdlMixerBackend::StopStream() {
    streamSuspended_ = false;
    if (streamVoice_ == 0) return;
    // The samples go with the music: nothing holds a theme that is not heard.
    ReleaseMusic();
    streamVoice_ = 0;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    if (IsStream(voice)) {
        StopStream();
        streamVoice_ = 0;
        return;
    }
    if (suspended_) return;
    const int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoices_[static_cast<std::size_t>(channel)] = 0;
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
    if (IsStream(voice)) {
        musicGain_ = gain;
        // The music switched on again is heard at once.
        if (suspended_ && (ToMixerVolume(gain) == 0 || paused_ || !Resume())) return;
        {
            const std::scoped_lock lock(music_->mutex);
            music_->loop.SetGain(gain);
        }
        AskForDecoding();
        return;
    }
    if (suspended_) return;
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToMixerVolume(gain));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    // A suspended device plays its music on in silence, and nothing else.
    if (suspended_) return IsStream(voice) && streamSuspended_;
    if (IsStream(voice)) return !MusicEnded();
    const int channel = ChannelOf(voice);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (suspended_) {
        if (!paused && streamSuspended_ && ToMixerVolume(musicGain_) > 0) Resume();
        return;
    }
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
    {
        const std::scoped_lock lock(music_->mutex);
        music_->loop.SetPaused(paused);
    }
    AskForDecoding();
}

bool SdlMixerBackend::Audible() const {
    // A sound on a channel, even a quiet or paused one, keeps the device: only the music
    // can go on after a suspension.
    if (Mix_Playing(-1) != 0) return true;
    return !paused_ && streamVoice_ != 0 && !MusicEnded() && ToMixerVolume(musicGain_) > 0;
}

void SdlMixerBackend::Suspend() {
    if (suspended_) return;
    streamSuspended_ = streamVoice_ != 0 && !MusicEnded();
    if (streamSuspended_) {
        const std::scoped_lock lock(music_->mutex);
        streamPosition_ = music_->loop.Position();
    }
    Mix_HaltChannel(-1);
    std::fill(channelVoices_.begin(), channelVoices_.end(), 0);
    // A silent theme is not held through the silence: it is decoded again when it is heard again.
    ReleaseMusic();
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    suspended_ = true;
    Log::Information("[SdlMixerBackend]: nothing to be heard; the sound device is closed until the next sound");
}

bool SdlMixerBackend::Resume() {
    if (!suspended_) return true;
    // The format it had, so that the decoded clips still fit it.
    if (Mix_OpenAudioDevice(frequency_, format_, channels_, bufferFrames_, nullptr, 0) != 0) {
        Log::Warning(std::string("[SdlMixerBackend]: the sound device could not be opened again: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(ChannelCount);
    suspended_ = false;
    silentSeconds_ = 0.0;
    HookMusic();
    if (streamSuspended_) {
        streamSuspended_ = false;
        StartMusic(streamPath_, streamPosition_, streamLoops_);
    }
    if (paused_) Mix_Pause(-1);
    return true;
}

void SdlMixerBackend::Update(double unscaledDeltaSeconds) {
    if (suspended_) return;
    silentSeconds_ = Audible() ? 0.0 : silentSeconds_ + unscaledDeltaSeconds;
    if (silentSeconds_ >= SilenceBeforeSuspendSeconds) {
        Suspend();
        return;
    }
    // A still screen wakes to close the device when the silence has lasted.
    if (silentSeconds_ > 0.0) FrameRequests::WakeAfter(SilenceBeforeSuspendSeconds - silentSeconds_);
    // Forget voices whose channel ran out, so the channel can carry a new voice id.
    for (std::size_t channel = 0; channel < channelVoices_.size(); ++channel) {
        if (channelVoices_[channel] != 0 && Mix_Playing(static_cast<int>(channel)) == 0) channelVoices_[channel] = 0;
    }
    DecodeMusicWhenHeard();
    // Music that could not be decoded is named here, on the main thread.
    std::string failure;
    {
        const std::scoped_lock lock(music_->mutex);
        std::swap(failure, music_->failure);
    }
    if (!failure.empty()) Log::Warning("[SdlMixerBackend]: '" + streamName_ + "' cannot be played: " + failure);
    // Music played to its end lets go of its samples.
    if (streamVoice_ != 0 && MusicEnded()) StopStream();
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto found = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return found == channelVoices_.end() ? -1 : static_cast<int>(found - channelVoices_.begin());
}

} // namespace Engine
