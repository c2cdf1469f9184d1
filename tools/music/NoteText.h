#pragma once
// The small words of our note data: pitch names such as C4, F#3 or Bb5, and lengths
// in beats such as 1, 0.5, 1.5 or 1/3. Each throws Engine::FormatException, with the
// word in the message, when the word is not one.
#include <cstdint>
#include <string_view>

namespace Hollowpine::Tools::Music {

// The MIDI key of a pitch name: a letter A to G, an optional # (sharp) or b (flat) and
// an octave from -1 to 9, where C4 is middle C (key 60) and A4 is 440 Hz (key 69).
[[nodiscard]] int MidiKeyOf(std::string_view pitch);

// The ticks of a length in beats, written as a whole number, a decimal or a fraction;
// it must be above zero and land on a whole tick.
[[nodiscard]] std::int64_t TicksOf(std::string_view beats);

} // namespace Hollowpine::Tools::Music
