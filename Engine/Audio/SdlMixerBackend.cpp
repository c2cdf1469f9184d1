#include "Engine/Audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Log.h"

namespace Engine {
namespace {

bool backendOpen = false;

int ToMixerVolume(float gain) {
    const float clamped = gain > 0.0f ? std::min(gain, 1.0f) : 0.0f;
    return static_cast<int>(std::lround(clamped * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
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
    if (Mix_OpenAudioDevice(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024, nullptr,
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
    return std::unique_ptr<SdlMixerBackend>(
        new SdlMixerBackend(frequency, format, channels, channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)));
}

SdlMixerBackend::SdlMixerBackend(int frequency, std::uint16_t format, int channels, int bytesPerFrame)
    : frequency_(frequency), format_(format), channels_(channels), bytesPerFrame_(bytesPerFrame),
      channelVoices_(ChannelCount, 0) {}

SdlMixerBackend::~SdlMixerBackend() {
    if (!suspended_) {
        Mix_HaltChannel(-1);
        StopStream();
        Mix_CloseAudio();
    }
    stream_.reset();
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
    // Opened before the old stream stops, so that a file that went missing leaves the music as it was.
    MusicHandle music(Mix_LoadMUS(clip->StreamPath().c_str()));
    if (!music) {
        Log::Warning("[SdlMixerBackend]: cannot stream '" + clip->Name() + "': " + Mix_GetError());
        return 0;
    }
    StopStream();
    // Started silent while paused: SDL2_mixer starts a stream unpaused, and the few samples it
    // mixes before the pause below must not be heard.
    Mix_VolumeMusic(paused_ ? 0 : ToMixerVolume(gain));
    // The decoder seeks back to the start inside the same mixing pass: the loop has no seam.
    if (Mix_PlayMusic(music.get(), loop ? -1 : 1) != 0) {
        Log::Warning("[SdlMixerBackend]: cannot play '" + clip->Name() + "': " + Mix_GetError());
        return 0;
    }
    if (paused_) {
        Mix_PauseMusic();
        Mix_VolumeMusic(ToMixerVolume(gain));
    }
    stream_ = std::move(music);
    streamVoice_ = nextVoice_++;
    musicGain_ = gain;
    streamLoops_ = loop;
    streamPath_ = clip->StreamPath();
    streamName_ = clip->Name();
    return streamVoice_;
}

void SdlMixerBackend::StopStream() {
    streamSuspended_ = false;
    if (!stream_) return;
    Mix_HaltMusic();
    stream_.reset();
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
        Mix_VolumeMusic(ToMixerVolume(gain));
        return;
    }
    if (suspended_) return;
    const int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, ToMixerVolume(gain));
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    // A suspended device plays its music on in silence, and nothing else.
    if (suspended_) return IsStream(voice) && streamSuspended_;
    if (IsStream(voice)) return Mix_PlayingMusic() != 0;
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
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

bool SdlMixerBackend::Audible() const {
    // A sound on a channel, even a quiet or paused one, keeps the device: only the music
    // can go on after a suspension.
    if (Mix_Playing(-1) != 0) return true;
    return !paused_ && stream_ && Mix_PlayingMusic() != 0 && ToMixerVolume(musicGain_) > 0;
}

void SdlMixerBackend::Suspend() {
    if (suspended_) return;
    streamSuspended_ = stream_ && Mix_PlayingMusic() != 0;
    if (streamSuspended_) {
        const double position = Mix_GetMusicPosition(stream_.get());
        streamPosition_ = position > 0.0 ? position : 0.0;
    }
    Mix_HaltChannel(-1);
    std::fill(channelVoices_.begin(), channelVoices_.end(), 0);
    Mix_HaltMusic();
    // The decoder belongs to the open device's music interfaces: it goes with them.
    stream_.reset();
    Mix_CloseAudio();
    suspended_ = true;
    Log::Information("[SdlMixerBackend]: nothing to be heard; the sound device is closed until the next sound");
}

bool SdlMixerBackend::Resume() {
    if (!suspended_) return true;
    // The format it had, so that the decoded clips still fit it.
    if (Mix_OpenAudioDevice(frequency_, format_, channels_, 1024, nullptr, 0) != 0) {
        Log::Warning(std::string("[SdlMixerBackend]: the sound device could not be opened again: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(ChannelCount);
    suspended_ = false;
    silentSeconds_ = 0.0;
    if (streamSuspended_) {
        streamSuspended_ = false;
        MusicHandle music(Mix_LoadMUS(streamPath_.c_str()));
        if (music) {
            Mix_VolumeMusic(paused_ ? 0 : ToMixerVolume(musicGain_));
            if (Mix_PlayMusic(music.get(), streamLoops_ ? -1 : 1) == 0) {
                if (streamPosition_ > 0.0) Mix_SetMusicPosition(streamPosition_);
                if (paused_) {
                    Mix_PauseMusic();
                    Mix_VolumeMusic(ToMixerVolume(musicGain_));
                }
                stream_ = std::move(music);
            }
        }
        if (!stream_) Log::Warning("[SdlMixerBackend]: '" + streamName_ + "' could not go on: " + Mix_GetError());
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
    // A stream that ran out closes its file and frees its decoder.
    if (stream_ && Mix_PlayingMusic() == 0) StopStream();
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    const auto found = std::find(channelVoices_.begin(), channelVoices_.end(), voice);
    return found == channelVoices_.end() ? -1 : static_cast<int>(found - channelVoices_.begin());
}

} // namespace Engine
