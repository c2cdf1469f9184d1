#pragma once
// Writes a Score as a Standard MIDI File (format 1): a first track with the tempo and
// the metre, then one track per part, each on its own channel (drums on channel 10).
#include "tools/music/Score.h"

#include <cstdint>
#include <string>

namespace Hollowpine::Tools::Music {

struct MidiOptions {
    // The bars are written this many times end to end.
    int passes = 1;
    // Silence after the last bar, so that a synthesizer rendering the file lets the last
    // notes ring out instead of stopping at the final bar line.
    std::int64_t tailTicks = 0;
};

class MidiFile {
  public:
    // The bytes of the file. Throws Engine::ArgumentOutOfRangeException for fewer than
    // one pass or a negative tail.
    [[nodiscard]] static std::string Write(const Score& score, const MidiOptions& options = {});

    // A number as a MIDI variable-length quantity: seven bits a byte, most significant
    // first, the top bit set on every byte but the last. Values up to 0x0FFFFFFF.
    static void AppendVariableLength(std::string& bytes, std::uint32_t value);
};

} // namespace Hollowpine::Tools::Music
