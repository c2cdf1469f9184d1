#include "Engine/Text/BidiRuns.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>

namespace Engine {

BidiLine SplitByDirection(std::u32string_view logical, TextDirection baseDirection) {
    return SplitLineByDirection(logical, 0, logical.size(), baseDirection);
}

BidiLine SplitLineByDirection(std::u32string_view logical, std::size_t lineStart, std::size_t lineLength,
                              TextDirection baseDirection) {
    BidiLine line;
    FriBidiParType base = baseDirection == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                          : baseDirection == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                        : FRIBIDI_PAR_ON;
    const auto length = static_cast<FriBidiStrIndex>(logical.size());
    line.rightToLeft = baseDirection == TextDirection::RightToLeft;
    lineStart = std::min(lineStart, logical.size());
    lineLength = std::min(lineLength, logical.size() - lineStart);
    if (lineLength == 0) return line;

    std::vector<FriBidiChar> chars(logical.begin(), logical.end());
    std::vector<FriBidiCharType> types(logical.size());
    std::vector<FriBidiBracketType> brackets(logical.size());
    std::vector<FriBidiLevel> levels(logical.size());
    std::vector<FriBidiStrIndex> map(logical.size());
    std::iota(map.begin(), map.end(), 0);

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // FriBidi fails only when out of memory: then the line is one run in its base direction.
    const auto single = [&] {
        line.runs = {BidiRun{0, lineLength, line.rightToLeft}};
        return line;
    };
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) return single();
    line.rightToLeft = FRIBIDI_IS_RTL(base);
    // No flags: marks are not moved and nothing is mirrored, the shaper does both.
    // Only the line is reordered (its trailing spaces go back to the paragraph's level).
    if (fribidi_reorder_line(0, types.data(), static_cast<FriBidiStrIndex>(lineLength),
                             static_cast<FriBidiStrIndex>(lineStart), base, levels.data(), nullptr, map.data()) == 0)
        return single();

    // After reordering, map[visual] is the logical index; a run is a stretch of one
    // direction whose logical indices step by one (down for right to left). Levels that
    // differ but agree in direction draw alike, as around an override.
    const std::size_t lineEnd = lineStart + lineLength;
    for (std::size_t v = lineStart; v < lineEnd;) {
        const auto first = static_cast<std::size_t>(map[v]);
        const bool rtl = FRIBIDI_LEVEL_IS_RTL(levels[first]);
        std::size_t end = v + 1;
        while (end < lineEnd && FRIBIDI_LEVEL_IS_RTL(levels[static_cast<std::size_t>(map[end])]) == rtl &&
               map[end] == map[end - 1] + (rtl ? -1 : 1)) {
            ++end;
        }
        const std::size_t last = static_cast<std::size_t>(map[end - 1]);
        line.runs.push_back({(rtl ? last : first) - lineStart, end - v, rtl});
        v = end;
    }
    return line;
}

} // namespace Engine
