#pragma once
// Right-to-left shaping over FriBidi: logical text in, text in drawing order out.
// Arabic letters take their contextual presentation forms (Presentation Forms-A/B)
// and lam-alef ligatures, brackets are mirrored inside right-to-left runs, and every
// combining mark stays right after its base letter, so a renderer that draws the
// result left to right puts each mark on the right letter.
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class TextDirection {
    Auto,         // from the first strong letter; left to right when there is none
    LeftToRight,
    RightToLeft,
};

struct RtlShapeOptions {
    TextDirection baseDirection = TextDirection::RightToLeft;
    // Replace the digits 0-9 by U+0660-U+0669 before shaping.
    bool eastArabicDigits = false;
};

// One shaped line: code points in drawing order (left to right) and, for each of
// them, the index of the logical code point it came from (a ligature points at its
// first letter). Rich text spans map through logicalIndex.
struct ShapedLine {
    std::u32string visual;
    std::vector<std::size_t> logicalIndex;
    bool rightToLeft = false;  // the resolved paragraph direction
};

class RtlShaper {
public:
    // Shapes one line (no line breaks expected; a '\n' is treated as a character).
    [[nodiscard]] static ShapedLine ShapeLine(std::u32string_view logical, const RtlShapeOptions& options = {});

    // Shapes every line of a UTF-8 text; lines stay in their top-to-bottom order.
    [[nodiscard]] static std::string Shape(std::string_view logicalUtf8, const RtlShapeOptions& options = {});

    // 0-9 become Eastern Arabic digits U+0660-U+0669; everything else is kept.
    [[nodiscard]] static std::string ReplaceWithEastArabicDigits(std::string_view utf8);
    [[nodiscard]] static std::u32string ReplaceWithEastArabicDigits(std::u32string_view text);

    // Removes every zero-width non-joiner (U+200C), for text shown left to right.
    [[nodiscard]] static std::string RemoveZeroWidthNonJoiners(std::string_view utf8);

    // True when the text holds a right-to-left letter (Arabic or Hebrew).
    [[nodiscard]] static bool ContainsRightToLeft(std::u32string_view text);
};

} // namespace Engine
