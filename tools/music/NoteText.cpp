/*
 * Parses the pitch and length words of the note data into MIDI keys and ticks. The small readers
 * report failure with a bool, and the two public functions turn that into an exception that quotes
 * the whole word. Lengths are kept as a numerator and a denominator until the last step, so no
 * rounding can hide a length that misses a tick.
 */
#include "tools/music/NoteText.h"

#include "Engine/Core/Exceptions.h"
#include "tools/music/Score.h"

#include <string>

namespace Hollowpine::Tools::Music {
namespace {

[[noreturn]] void Refuse(std::string_view what, std::string_view word) {
    throw Engine::FormatException(std::string(what) + " '" + std::string(word) + "'");
}

// Reads a run of decimal digits; false when there is none or it is implausibly long.
bool ReadDigits(std::string_view text, std::int64_t& value) {
    // Nine digits keep the value below 10^9, so multiplying it by 480 ticks later stays well
    // within 64 bits. Leading zeros count towards the limit.
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// A non-negative decimal such as 2, 0.25 or 1.5, as numerator over a power of ten. Four
// digits on either side are plenty for a length in beats and keep the sums far from overflow.
bool ReadDecimal(std::string_view text, std::int64_t& numerator, std::int64_t& denominator) {
    constexpr std::size_t maxDigits = 4;
    const auto point = text.find('.');
    if (point == std::string_view::npos) {
        denominator = 1;
        return ReadDigits(text, numerator);
    }
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = text.substr(point + 1);
    if (whole.size() > maxDigits || fraction.size() > maxDigits) return false;
    std::int64_t wholeValue = 0;
    std::int64_t fractionValue = 0;
    // The whole part may be empty, so .5 is read, but the fraction may not, so "1." is refused.
    if ((!whole.empty() && !ReadDigits(whole, wholeValue)) || !ReadDigits(fraction, fractionValue)) return false;
    denominator = 1;
    for (std::size_t i = 0; i < fraction.size(); ++i)
        denominator *= 10;
    // 1.5 becomes 1 * 10 + 5 = 15 over 10.
    numerator = wholeValue * denominator + fractionValue;
    return true;
}

} // namespace

int MidiKeyOf(std::string_view pitch) {
    // Semitones above C of the letters A to G.
    constexpr int letterSemitones[] = {9, 11, 0, 2, 4, 5, 7};
    // The length check comes first, as pitch[1] is read below without another one.
    if (pitch.size() < 2 || pitch[0] < 'A' || pitch[0] > 'G') Refuse("not a pitch name:", pitch);
    int semitone = letterSemitones[pitch[0] - 'A'];
    std::size_t at = 1;
    if (pitch[at] == '#') {
        ++semitone;
        ++at;
    } else if (pitch[at] == 'b') {
        --semitone;
        ++at;
    }
    // After an accidental the word may already be used up, as in "C#", hence the bounds check. The
    // octave text is then empty and ReadDigits refuses it.
    const bool negative = at < pitch.size() && pitch[at] == '-';
    if (negative) ++at;
    std::int64_t octave = 0;
    // The only negative octave is -1, so "C-2" and "C-0" are both refused.
    if (!ReadDigits(pitch.substr(at), octave) || octave > 9 || (negative && octave != 1))
        Refuse("not a pitch name:", pitch);
    // C4 is 12 * (4 + 1) + 0 = 60. Spelling alone does not keep the key in range: G#9 gives 128
    // and Cb-1 gives -1.
    const std::int64_t key = 12 * ((negative ? -octave : octave) + 1) + semitone;
    if (key < 0 || key > 127) Refuse("pitch outside the MIDI keys 0 to 127:", pitch);
    return static_cast<int>(key);
}

std::int64_t TicksOf(std::string_view beats) {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    const auto slash = beats.find('/');
    // Both sides of a slash must be plain digits, so 1.5/2 is not a length.
    const bool read = slash == std::string_view::npos ? ReadDecimal(beats, numerator, denominator)
                                                      : ReadDigits(beats.substr(0, slash), numerator) &&
                                                            ReadDigits(beats.substr(slash + 1), denominator);
    // Must come before the remainder below, which would otherwise divide by zero for 1/0.
    if (!read || denominator == 0) Refuse("not a length in beats:", beats);
    if (numerator == 0) Refuse("a length must be above zero:", beats);
    // 1/3 gives 480 % 3 = 0 and so 160 ticks; 1/7 leaves 480 % 7 = 4 and is refused.
    if ((numerator * TicksPerBeat) % denominator != 0) Refuse("a length that falls between ticks:", beats);
    return numerator * TicksPerBeat / denominator;
}

} // namespace Hollowpine::Tools::Music
