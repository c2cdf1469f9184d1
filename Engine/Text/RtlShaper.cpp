/*
 * Turns logical text into drawing order with FriBidi. ShapeLine finds character types and
 * embedding levels, joins and shapes the Arabic letters, reorders the line and then drops
 * invisible characters; each step reads arrays filled by earlier ones, so their order is fixed.
 * Shape cuts UTF-8 text at '\n', sends each piece through ShapeLine and keeps only the visual
 * text. The other public functions are independent filters and a test, and nothing is stored
 * between calls.
 */
#include "Engine/Text/RtlShaper.h"

#include <fribidi.h>

#include <numeric>

#include "Engine/Text/Script.h"
#include "Engine/Text/Utf8.h"

namespace Engine {

namespace {

// Invisible after shaping: the fill FriBidi leaves where a lam-alef ligature swallowed
// the alef, joiner controls and explicit direction marks. Fonts rarely carry glyphs for
// them, and SDL2_ttf would draw a box.
bool IsDroppedAfterShaping(char32_t c) {
    return c == FRIBIDI_CHAR_FILL || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

FriBidiParType ToParType(TextDirection direction) {
    switch (direction) {
    case TextDirection::LeftToRight: return FRIBIDI_PAR_LTR;
    case TextDirection::RightToLeft: return FRIBIDI_PAR_RTL;
    case TextDirection::Auto: break;
    }
    return FRIBIDI_PAR_ON;
}

} // namespace

ShapedLine RtlShaper::ShapeLine(std::u32string_view logical, const RtlShapeOptions& options) {
    ShapedLine line;
    // Digits are replaced one for one, so an index into text is also an index into logical.
    std::u32string text = options.eastArabicDigits ? ReplaceWithEastArabicDigits(logical) : std::u32string(logical);
    const auto length = static_cast<FriBidiStrIndex>(text.size());
    if (length == 0) {
        line.rightToLeft = options.baseDirection == TextDirection::RightToLeft;
        return line;
    }

    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    std::vector<FriBidiArabicProp> joining(text.size());
    std::vector<FriBidiStrIndex> map(text.size());
    // The reordering permutes whatever the map holds, so it has to start as 0, 1, 2 and so on.
    // Three Hebrew letters end up as 2, 1, 0.
    std::iota(map.begin(), map.end(), 0);

    fribidi_get_bidi_types(chars.data(), length, types.data());
    fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
    // Both input and output: FriBidi replaces the requested direction with the resolved one, which
    // rightToLeft and the reordering then use.
    FriBidiParType base = ToParType(options.baseDirection);
    // FriBidi fails only when out of memory: show the text unshaped rather than nothing.
    const auto unshaped = [&] {
        // Copies text rather than chars, because chars already hold presentation forms if the
        // reordering is what failed. The index is the identity, as nothing has moved.
        line.visual = text;
        line.logicalIndex.resize(text.size());
        std::iota(line.logicalIndex.begin(), line.logicalIndex.end(), std::size_t{0});
        return line;
    };
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
        return unshaped();
    }
    line.rightToLeft = FRIBIDI_IS_RTL(base);

    fribidi_get_joining_types(chars.data(), length, joining.data());
    // Refines the raw joining types into the form each letter takes beside its neighbours;
    // fribidi_shape picks glyphs from the result.
    fribidi_join_arabic(types.data(), length, levels.data(), joining.data());

    const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
    // Must run before the reordering, since letters join with their logical neighbours. The length
    // stays the same, a ligature leaving a fill character in the spare slot, so chars still lines
    // up with levels and map.
    fribidi_shape(flags, levels.data(), length, joining.data(), chars.data());
    // Reorders chars in place into visual order; map[visual] = logical index.
    if (fribidi_reorder_line(flags, types.data(), length, 0, base, levels.data(), chars.data(), map.data()) == 0) {
        return unshaped();
    }

    line.visual.reserve(text.size());
    line.logicalIndex.reserve(text.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto c = static_cast<char32_t>(chars[i]);
        // Skips the entry in both vectors, so visual and logicalIndex stay equally long, though
        // they may be shorter than the input.
        if (IsDroppedAfterShaping(c)) continue;
        line.visual.push_back(c);
        line.logicalIndex.push_back(static_cast<std::size_t>(map[i]));
    }
    return line;
}

std::string RtlShaper::Shape(std::string_view logicalUtf8, const RtlShapeOptions& options) {
    std::string out;
    std::size_t begin = 0;
    // Runs once more after the last '\n', so "a\n" gives a shaped "a", the break and an empty
    // piece. With Auto, each line resolves its own direction.
    while (true) {
        const std::size_t end = logicalUtf8.find('\n', begin);
        const std::string_view piece = logicalUtf8.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        out += Utf8::Encode(ShapeLine(Utf8::Decode(piece), options).visual);
        if (end == std::string_view::npos) break;
        out.push_back('\n');
        begin = end + 1;
    }
    return out;
}

std::u32string RtlShaper::ReplaceWithEastArabicDigits(std::u32string_view text) {
    std::u32string out(text);
    for (char32_t& c : out) {
        if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    }
    return out;
}

// Works on bytes: in UTF-8 the bytes of a longer sequence are all 0x80 or above, so none can be
// mistaken for a digit. A digit grows from one byte to two, which is why twice the size is
// reserved.
std::string RtlShaper::ReplaceWithEastArabicDigits(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() * 2);
    for (char c : utf8) {
        if (c >= '0' && c <= '9') {
            Utf8::Append(out, 0x0660 + static_cast<char32_t>(c - '0'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string RtlShaper::RemoveZeroWidthNonJoiners(std::string_view utf8) {
    // Byte-level, so that anything else in the string passes through untouched.
    constexpr std::string_view encoded = "\xE2\x80\x8C";
    std::string out;
    out.reserve(utf8.size());
    std::size_t begin = 0;
    // Copies the stretch before each match and resumes after its three bytes. The append after the
    // loop adds the tail, or the whole string when nothing matched.
    for (std::size_t found; (found = utf8.find(encoded, begin)) != std::string_view::npos; begin = found + encoded.size()) {
        out.append(utf8.substr(begin, found - begin));
    }
    out.append(utf8.substr(begin));
    return out;
}

// Goes by ScriptOf's ranges, so Eastern Arabic digits and presentation forms count as well as
// plain letters. Empty text gives false.
bool RtlShaper::ContainsRightToLeft(std::u32string_view text) {
    for (char32_t c : text) {
        if (IsRightToLeft(ScriptOf(c))) return true;
    }
    return false;
}

} // namespace Engine
