#pragma once
// Decodes an OGG Vorbis file whole into 16-bit interleaved samples at a given rate and
// channel count, with libvorbisfile directly. Safe on any thread: unlike SDL2_mixer's
// loading of a chunk, it holds no lock of the sound device while it decodes, so the audio
// thread mixes on undisturbed meanwhile.
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct DecodedPcm {
    std::vector<std::int16_t> samples;  // interleaved
    int channels = 0;
    int frequency = 0;
    [[nodiscard]] std::size_t Frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
};

// The file's samples in the given format (converted when the file has another); false,
// with the reason in error, when it cannot be read or decoded.
bool DecodeVorbis(const std::string& path, int frequency, int channels, DecodedPcm& out, std::string& error);

} // namespace Engine
