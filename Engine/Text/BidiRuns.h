#pragma once
// The bidirectional layout of one line for a renderer that shapes each run itself
// (HarfBuzz): FriBidi resolves the levels and the order of the runs, and the text of
// every run stays in logical order, unshaped and unmirrored, for the shaper to join,
// mirror and reverse within the run.
#include <cstddef>
#include <string_view>
#include <vector>

#include "Engine/Text/RtlShaper.h"

namespace Engine {

// A slice [start, start + length) of the logical text at one direction.
struct BidiRun {
    std::size_t start = 0;
    std::size_t length = 0;
    bool rightToLeft = false;

    friend bool operator==(const BidiRun&, const BidiRun&) = default;
};

struct BidiLine {
    std::vector<BidiRun> runs;  // in drawing order, left to right
    bool rightToLeft = false;   // the resolved paragraph direction
};

// Auto takes the direction of the first strong letter (left to right without one).
[[nodiscard]] BidiLine SplitByDirection(std::u32string_view logical, TextDirection baseDirection);

// One line of a paragraph that was broken into lines, [lineStart, lineStart + lineLength):
// the directions are resolved on the whole paragraph (a stop between two Latin words stays
// Latin when the line ends after it) and only the line is put in drawing order. The runs
// index the line; Auto takes the paragraph's first strong letter.
[[nodiscard]] BidiLine SplitLineByDirection(std::u32string_view paragraph, std::size_t lineStart,
                                            std::size_t lineLength, TextDirection baseDirection);

} // namespace Engine
