/*
 * Splits tagged text into styled spans in one pass. Parse goes from one '<' to the next; Apply
 * turns a recognised tag into a change of the running Style, and the text between tags is stamped
 * with that style. Colours nest, while alpha and link hold one value each. Strip goes through
 * Parse, so both agree on what counts as a tag.
 */
#include "Engine/UI/RichText.h"

#include "Engine/Text/Utf8.h"

#include <algorithm>
#include <cctype>

namespace Engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // bytes of UTF-8 text can be.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Exactly '#' and two digits, without quotes: #80 gives 128 / 255, about 0.5.
std::optional<float> ParseHexByte(std::string_view v) {
    if (v.size() != 3 || v[0] != '#') return std::nullopt;
    const int hi = HexDigit(v[1]), lo = HexDigit(v[2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    return static_cast<float>(hi * 16 + lo) / 255.0f;
}

std::optional<Color> ParseColor(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        // Only #rrggbb and #rrggbbaa pass; the shorter form keeps the alpha of 1 set below.
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        float parts[4] = {1, 1, 1, 1};
        // i steps over digit pairs (0, 2, 4 and, with alpha, 6), so i / 2 is the channel. Both
        // allowed lengths are odd, which keeps v[i + 2] inside the text.
        for (std::size_t i = 0; i + 1 < v.size(); i += 2) {
            const int hi = HexDigit(v[i + 1]), lo = HexDigit(v[i + 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{parts[0], parts[1], parts[2], parts[3]};
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"white", Color::White()}, {"black", Color::Black()}, {"red", {1, 0, 0, 1}}, {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},    {"yellow", {1, 1, 0, 1}},  {"orange", {1, 0.5f, 0, 1}}};
    // Names are compared exactly, so "Red" is refused, while hex digits may be of either case.
    for (const auto& [name, colour] : names)
        if (v == name) return colour;
    return std::nullopt;
}

std::string Unquote(std::string_view v) {
    // The size check keeps a lone quote from being taken as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return std::string(v);
}

struct Style {
    std::vector<Color> colors;
    std::optional<float> alpha;
    std::string link;
};

// Applies a tag; false when it is not one of ours.
bool Apply(std::string_view tag, Style& style) {
    if (tag == "/color") {
        // A closing tag with nothing open is still consumed and not shown.
        if (!style.colors.empty()) style.colors.pop_back();
        return true;
    }
    if (tag == "/link") {
        style.link.clear();
        return true;
    }
    if (tag == "/alpha") {
        style.alpha.reset();
        return true;
    }
    // Split at the first '=', so a link value may itself contain one.
    const auto eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
    if (name == "alpha") {
        const auto alpha = ParseHexByte(value);
        // A bad value leaves the style untouched, and Parse then shows the tag as written.
        if (!alpha) return false;
        style.alpha = alpha;
        return true;
    }
    if (name == "color" || name == "colour") {
        const auto colour = ParseColor(value);
        if (!colour) return false;
        style.colors.push_back(*colour);
        return true;
    }
    if (name == "link") {
        style.link = Unquote(value);
        return true;
    }
    return false;
}

} // namespace

std::vector<RichSpan> RichText::Parse(std::string_view text) {
    std::vector<RichSpan> spans;
    Style style;
    const auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        RichSpan span;
        if (!style.colors.empty()) span.color = style.colors.back();
        span.alpha = style.alpha;
        span.link = style.link;
        // Extends the last span when the style is the same, so "a<color=red></color>b" becomes the
        // single span "ab".
        if (!spans.empty() && spans.back().color == span.color && spans.back().alpha == span.alpha && spans.back().link == span.link) {
            spans.back().text += piece;
            return;
        }
        span.text = std::string(piece);
        spans.push_back(std::move(span));
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const auto close = text.find('>', i + 1);
            // In "a < b <color=red>" the first '<' pairs with the only '>', and " b <color=red" is
            // refused. Just the text up to the next '<' is then taken as plain, so the real tag is
            // still found.
            if (close != std::string_view::npos && Apply(text.substr(i + 1, close - i - 1), style)) {
                i = close + 1;
                continue;
            }
        }
        // Searching from i + 1 makes a refused '<' part of the text and moves the loop on by at
        // least one character.
        const auto next = text.find('<', i + 1);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        append(text.substr(i, end - i));
        i = end;
    }
    return spans;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const auto& span : Parse(text)) out += span.text;
    return out;
}

} // namespace Engine
