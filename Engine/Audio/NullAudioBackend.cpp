/*
 * Simulates playback by bookkeeping: Play adds a voice at zero elapsed time, and Update ages the
 * voices unless paused. A voice counts as playing exactly while it is in voices_, so stopping,
 * running out and being replaced by another stream all come down to erasing it. Clip lengths are
 * measured at load time, first with SDL's WAV reader and then from the Ogg framing.
 */
#include "Engine/Audio/NullAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

#include "Engine/Core/Log.h"

namespace Engine {
namespace {

float ClampGain(float gain) { return gain > 0.0f ? std::min(gain, 1.0f) : 0.0f; }

std::string ClipName(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Goes from the highest byte down, so 44 AC 00 00 (hex) becomes 0xAC44 = 44100. The cast keeps
// bytes above 0x7F from being sign-extended. The caller checks that the range lies inside bytes.
std::uint64_t ReadLittleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The length of an Ogg Vorbis file from its framing alone: the sample position of the
// last page over the rate in the identification header. Empty when it is not Ogg Vorbis.
std::optional<double> OggVorbisLength(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string_view bytes(data);
    constexpr std::size_t pageHeader = 27;
    if (bytes.size() < pageHeader + 1 || bytes.substr(0, 4) != "OggS") return std::nullopt;
    // Byte 26 counts the entries of the segment table that follows the fixed header; with one
    // entry the first packet starts at 28.
    const std::size_t packet = pageHeader + static_cast<unsigned char>(bytes[26]);
    // The 16 bytes cover the type (1), "vorbis" (6), version (4), channel count (1) and rate (4),
    // which is why the rate sits at offset 12.
    if (bytes.size() < packet + 16 || bytes[packet] != 1 || bytes.substr(packet + 1, 6) != "vorbis") return std::nullopt;
    const auto rate = ReadLittleEndian(bytes, packet + 12, 4);
    // The last page is the one flagged end-of-stream (header type bit 2), version 0.
    for (std::size_t at = bytes.rfind("OggS"); at != std::string_view::npos && at > 0; at = bytes.rfind("OggS", at - 1)) {
        // "OggS" can also turn up by chance inside packet data, so the version and flag must match
        // too. The size test comes first because it guards the reads after it.
        if (at + pageHeader > bytes.size() || bytes[at + 4] != 0 || (bytes[at + 5] & 0x04) == 0) continue;
        const auto samples = static_cast<std::int64_t>(ReadLittleEndian(bytes, at + 6, 8));
        // A position of -1 means that no packet ends on the page, so it gives no length; a zero
        // rate would divide by zero.
        if (rate == 0 || samples < 0) return std::nullopt;
        return static_cast<double>(samples) / static_cast<double>(rate);
    }
    return std::nullopt;
}

} // namespace

std::optional<double> NullAudioBackend::MeasureLength(const std::string& path) {
    // A missing file gives no clip at all, while a file that exists but cannot be measured still
    // loads with length 0.
    if (!std::filesystem::is_regular_file(path)) {
        Log::Error("[NullAudioBackend]: cannot load sound '" + path + "': no such file");
        return std::nullopt;
    }
    // SDL's WAV reader needs no audio device, so silent runs still know how long sounds last.
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &buffer, &length) == nullptr) {
        if (const auto oggLength = OggVorbisLength(path)) return *oggLength;
        Log::Warning("[NullAudioBackend]: cannot tell the length of '" + path + "' (" + SDL_GetError() +
                     "); it plays as a clip of length 0");
        return 0.0;
    }
    SDL_FreeWAV(buffer);
    // 44100 Hz x 2 channels x 2 bytes is 176400 bytes per second, so 352800 bytes last 2 seconds.
    const double bytesPerSecond = static_cast<double>(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    return bytesPerSecond > 0.0 ? length / bytesPerSecond : 0.0;
}

std::shared_ptr<AudioClip> NullAudioBackend::LoadClip(const std::string& path) {
    const auto length = MeasureLength(path);
    return length ? AudioClip::CreateNull(ClipName(path), *length) : nullptr;
}

std::shared_ptr<AudioClip> NullAudioBackend::LoadStreamedClip(const std::string& path) {
    const auto length = MeasureLength(path);
    return length ? AudioClip::CreateStreamed(ClipName(path), *length, path) : nullptr;
}

VoiceId NullAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
    if (!clip) return 0;
    // As on a sound device: a new stream takes the place of the one that plays.
    if (clip->IsStreamed()) std::erase_if(voices_, [](const Voice& v) { return v.clip->IsStreamed(); });
    // Ids count up from 1 and are not reused, so a stale id cannot hit a newer voice and 0 stays
    // free for "nothing".
    const VoiceId id = nextVoice_++;
    voices_.push_back({id, clip, ClampGain(gain), loop, 0.0});
    // The record keeps the starting gain; later SetGain calls change only the voice.
    played_.push_back({clip, ClampGain(gain), loop, id});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
    for (auto& v : voices_) {
        if (v.id == voice) v.gain = ClampGain(gain);
    }
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

std::optional<float> NullAudioBackend::Gain(VoiceId voice) const {
    const Voice* found = Find(voice);
    if (found == nullptr) return std::nullopt;
    return found->gain;
}

void NullAudioBackend::Update(double unscaledDeltaSeconds) {
    if (paused_) return;
    for (auto& v : voices_) v.elapsed += unscaledDeltaSeconds;
    // A clip of length 0 ends at the first unpaused Update, unless it loops.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.elapsed >= v.clip->Length(); });
}

const NullAudioBackend::Voice* NullAudioBackend::Find(VoiceId voice) const {
    const auto found = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    // Points into voices_, so use it before the list changes.
    return found == voices_.end() ? nullptr : &*found;
}

} // namespace Engine
