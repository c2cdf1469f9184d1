#include "Engine/Text/Script.h"

namespace Engine {

namespace {

struct Range {
    char32_t first;
    char32_t last;
    Script script;
};

// Ordered by first code point; anything not listed is Common below U+0250 and Other above.
constexpr Range Ranges[] = {
    {0x0041, 0x005A, Script::Latin},
    {0x0061, 0x007A, Script::Latin},
    {0x00AA, 0x00AA, Script::Latin},
    {0x00BA, 0x00BA, Script::Latin},
    {0x00C0, 0x00D6, Script::Latin},
    {0x00D8, 0x00F6, Script::Latin},
    {0x00F8, 0x02AF, Script::Latin},
    {0x02B0, 0x036F, Script::Common},  // modifier letters and combining diacritics
    {0x0370, 0x03FF, Script::Greek},
    {0x0400, 0x052F, Script::Cyrillic},
    {0x0590, 0x05FF, Script::Hebrew},
    {0x0600, 0x06FF, Script::Arabic},
    {0x0750, 0x077F, Script::Arabic},
    {0x0870, 0x08FF, Script::Arabic},
    {0x0E00, 0x0E7F, Script::Thai},  // its vowel and tone marks included: they stay with their base
    {0x1100, 0x11FF, Script::Cjk},
    {0x1AB0, 0x1AFF, Script::Common},
    {0x1C80, 0x1C8F, Script::Cyrillic},
    {0x1D00, 0x1DBF, Script::Latin},
    {0x1DC0, 0x1DFF, Script::Common},
    {0x1E00, 0x1EFF, Script::Latin},   // Latin Extended Additional: Vietnamese letters
    {0x1F00, 0x1FFF, Script::Greek},
    {0x2000, 0x2BFF, Script::Common},  // punctuation, currency, arrows, maths, shapes
    {0x2C60, 0x2C7F, Script::Latin},
    {0x2DE0, 0x2DFF, Script::Cyrillic},
    {0x2E00, 0x2E7F, Script::Common},
    {0x2E80, 0x33FF, Script::Cjk},
    {0x3400, 0x4DBF, Script::Cjk},
    {0x4DC0, 0x4DFF, Script::Common},
    {0x4E00, 0x9FFF, Script::Cjk},
    {0xA640, 0xA69F, Script::Cyrillic},
    {0xA720, 0xA7FF, Script::Latin},
    {0xA960, 0xA97F, Script::Cjk},
    {0xAB30, 0xAB6F, Script::Latin},
    {0xAC00, 0xD7FF, Script::Cjk},
    {0xF900, 0xFAFF, Script::Cjk},
    {0xFB00, 0xFB06, Script::Latin},
    {0xFB1D, 0xFB4F, Script::Hebrew},
    {0xFB50, 0xFDFF, Script::Arabic},  // Arabic Presentation Forms-A
    {0xFE00, 0xFE2F, Script::Common},  // variation selectors, combining half marks
    {0xFE30, 0xFE4F, Script::Cjk},
    {0xFE50, 0xFE6F, Script::Common},
    {0xFE70, 0xFEFE, Script::Arabic},  // Arabic Presentation Forms-B
    {0xFEFF, 0xFEFF, Script::Common},
    {0xFF00, 0xFFEF, Script::Cjk},     // full-width forms come from the CJK face
    {0xFFF0, 0xFFFF, Script::Common},
    {0x20000, 0x3FFFF, Script::Cjk},
};

} // namespace

std::string_view ToString(Script script) {
    switch (script) {
    case Script::Common: return "Common";
    case Script::Latin: return "Latin";
    case Script::Cyrillic: return "Cyrillic";
    case Script::Greek: return "Greek";
    case Script::Arabic: return "Arabic";
    case Script::Hebrew: return "Hebrew";
    case Script::Thai: return "Thai";
    case Script::Cjk: return "Cjk";
    case Script::Other: return "Other";
    }
    return "Other";
}

const char* Iso15924Tag(Script script) {
    switch (script) {
    case Script::Common: return "Zyyy";
    case Script::Latin: return "Latn";
    case Script::Cyrillic: return "Cyrl";
    case Script::Greek: return "Grek";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Cjk: return "Hani";
    case Script::Other: break;
    }
    return "Zzzz";
}

Script ScriptOf(char32_t c) {
    std::size_t low = 0;
    std::size_t high = std::size(Ranges);
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (c < Ranges[mid].first) {
            high = mid;
        } else if (c > Ranges[mid].last) {
            low = mid + 1;
        } else {
            return Ranges[mid].script;
        }
    }
    // Unlisted ASCII and Latin-1 are digits, punctuation and symbols; unlisted
    // supplementary-plane marks, emoji and the like stay Common too.
    if (c < 0x0250 || (c >= 0xE0000 && c <= 0xE01EF) || (c >= 0x1F000 && c <= 0x1FAFF)) return Script::Common;
    return Script::Other;
}

bool IsRightToLeft(Script script) { return script == Script::Arabic || script == Script::Hebrew; }

std::vector<ScriptRun> SplitByScript(std::u32string_view text) {
    std::vector<ScriptRun> runs;
    if (text.empty()) return runs;
    Script current = Script::Common;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Script script = ScriptOf(text[i]);
        if (script == Script::Common || script == current) continue;
        if (current == Script::Common) {
            // Leading neutrals belong to the first letter's run.
            current = script;
            continue;
        }
        runs.push_back({current, start, i - start});
        current = script;
        start = i;
    }
    runs.push_back({current, start, text.size() - start});
    return runs;
}

Script DetectScript(std::u32string_view text) {
    for (char32_t c : text) {
        const Script script = ScriptOf(c);
        if (script != Script::Common) return script;
    }
    return Script::Common;
}

} // namespace Engine
