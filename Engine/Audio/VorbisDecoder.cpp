#include "Engine/Audio/VorbisDecoder.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <memory>

namespace Engine {
namespace {

struct FileCloser {
    void operator()(OggVorbis_File* file) const {
        ov_clear(file);
        delete file;
    }
};

// Converts the samples to another rate or channel count, all at once.
bool Convert(DecodedPcm& pcm, int frequency, int channels, std::string& error) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.frequency, AUDIO_S16SYS,
                          static_cast<Uint8>(channels), frequency) < 0) {
        error = SDL_GetError();
        return false;
    }
    const auto bytes = pcm.samples.size() * sizeof(std::int16_t);
    // The conversion works in place in a buffer long enough for its largest step.
    std::vector<std::int16_t> buffer((bytes * static_cast<std::size_t>(cvt.len_mult) + 1) / sizeof(std::int16_t));
    std::copy(pcm.samples.begin(), pcm.samples.end(), buffer.begin());
    pcm.samples = {};
    cvt.buf = reinterpret_cast<Uint8*>(buffer.data());
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return false;
    }
    buffer.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    buffer.shrink_to_fit();
    pcm.samples = std::move(buffer);
    pcm.channels = channels;
    pcm.frequency = frequency;
    return true;
}

} // namespace

bool DecodeVorbis(const std::string& path, int frequency, int channels, DecodedPcm& out, std::string& error) {
    std::unique_ptr<OggVorbis_File, FileCloser> file(new OggVorbis_File{});
    if (ov_fopen(path.c_str(), file.get()) != 0) {
        // ov_fopen leaves nothing to clear when it fails.
        delete file.release();
        error = "'" + path + "' is not an OGG Vorbis file that can be read";
        return false;
    }
    const vorbis_info* info = ov_info(file.get(), -1);
    if (info == nullptr || info->channels <= 0) {
        error = "'" + path + "' has no stream";
        return false;
    }
    DecodedPcm pcm;
    pcm.channels = info->channels;
    pcm.frequency = static_cast<int>(info->rate);
    // The length is known: the samples are written in place, with no growing and copying.
    const ogg_int64_t total = ov_pcm_total(file.get(), -1);
    if (total > 0) pcm.samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(pcm.channels));
    char buffer[16384];
    int section = 0;
    for (;;) {
        const long read = ov_read(file.get(), buffer, sizeof buffer, SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0, 2, 1,
                                  &section);
        if (read == 0) break;
        if (read == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
        if (read < 0) {
            error = "'" + path + "' could not be decoded";
            return false;
        }
        const auto* samples = reinterpret_cast<const std::int16_t*>(buffer);
        pcm.samples.insert(pcm.samples.end(), samples, samples + read / static_cast<long>(sizeof(std::int16_t)));
    }
    if (pcm.samples.empty()) {
        error = "'" + path + "' holds no samples";
        return false;
    }
    if ((pcm.frequency != frequency || pcm.channels != channels) && !Convert(pcm, frequency, channels, error))
        return false;
    out = std::move(pcm);
    return true;
}

} // namespace Engine
