#pragma once
// Which writing system a character belongs to, coarse enough to pick a font:
// SDL2_ttf has no font fallback, so every line is drawn as runs of one script.
#include <cstddef>
#include <string_view>
#include <vector>

namespace Engine {

enum class Script {
    Common,   // spaces, digits, punctuation, symbols, combining marks: take the script around them
    Latin,    // includes Vietnamese
    Cyrillic,
    Greek,
    Arabic,
    Hebrew,
    Thai,
    Cjk,      // Han, kana, Hangul and their punctuation
    Other,
};

[[nodiscard]] std::string_view ToString(Script script);

// The ISO 15924 tag HarfBuzz shapes the script by ("Zyyy" for Common, "Zzzz" for Other).
[[nodiscard]] const char* Iso15924Tag(Script script);

// The script of one code point; neutral characters are Common.
[[nodiscard]] Script ScriptOf(char32_t codepoint);

// True for scripts written right to left.
[[nodiscard]] bool IsRightToLeft(Script script);

// A slice [start, start + length) of a code point string in one script.
struct ScriptRun {
    Script script = Script::Common;
    std::size_t start = 0;
    std::size_t length = 0;

    friend bool operator==(const ScriptRun&, const ScriptRun&) = default;
};

// Splits text into maximal runs of one script. Common characters join the run before
// them (the run after them at the start of the text); a text without any letter is
// one Common run. Runs are in the order of the string passed in.
[[nodiscard]] std::vector<ScriptRun> SplitByScript(std::u32string_view text);

// The script of the first letter of the text, Common when it has none.
[[nodiscard]] Script DetectScript(std::u32string_view text);

} // namespace Engine
