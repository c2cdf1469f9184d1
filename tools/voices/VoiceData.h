#pragma once
// What the build speaks and how: the voice settings of Content/Voices/voices.json and the
// list of Content/Voices/lines.json, filled with one language's texts.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Tools::Voices {

// A Festival voice that speaks a language in espeak-ng's place where the build has it.
struct FestivalVoice {
    std::string voice;    // as Festival's (voice.list) names it: cmu_us_slt_arctic_hts
    double stretch = 1.0; // its speech made this much longer (slower) than its own pace
};

struct VoiceSettings {
    std::optional<std::string> voice; // espeak-ng's voice name; none: the language goes unvoiced
    std::optional<FestivalVoice> festival; // preferred where installed; espeak-ng's voice otherwise
    int rate = 175;                   // words a minute
    int pitch = 50;                   // 0..100
    int range = 50;                   // 0..100
    int gap = 0;                      // pause between words, in 10 ms
    std::string why;                  // why a language has no voice, for the build's message
    // What the voice says instead of a word or sign it cannot read (a symbol, a kanji, a
    // foreign word): the defaults' and the language's own, the language's winning.
    std::map<std::string, std::string> sayAs;
};

// The settings of one language: the defaults with its overrides. A language the file does
// not name has no voice. Throws std::runtime_error when the file cannot be read.
[[nodiscard]] VoiceSettings ReadVoiceSettings(const std::string& path, const std::string& language);

struct SpokenLine {
    std::string name; // the file name of the line: its context, with what filled it ("Level.Story.river")
    std::string text;
};

// The translated texts of a language by context ("Shell.IntroPage1" -> text).
using Texts = std::map<std::string, std::string>;

// The lines of the list in that language, in the list's order. A context the texts lack is
// left out and named in `missing`. Throws std::runtime_error when the list cannot be read.
[[nodiscard]] std::vector<SpokenLine> ReadSpokenLines(const std::string& path, const Texts& texts,
                                                      std::vector<std::string>& missing);

// The text with each word or sign of `sayAs` replaced by what is said for it, in one
// pass from the start: where several match, the longest; what is put in is not looked at
// again. A number is replaced only whole (for a voice that cannot read digits).
[[nodiscard]] std::string SayAs(std::string_view text, const std::map<std::string, std::string>& sayAs);

// The text as it is said: placeholders {0}, {1} filled, and what the screen needs but a
// voice must not read (line breaks, non-breaking and zero-width spaces) made plain.
[[nodiscard]] std::string SpeakableText(std::string text, const std::vector<std::string>& values);

} // namespace Hollowpine::Tools::Voices
