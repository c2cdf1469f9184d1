/*
 * Converts between UTF-8 bytes and code points, and pulls decimal digits out of typed text.
 * Neither direction reports an error: input that stands for no character becomes U+FFFD, and the
 * loop carries on. Encoding sends each code point through Append, while Digits works on decoded
 * code points so that multi-byte digits can be compared by range.
 */
#include "Engine/Text/Utf8.h"

namespace Engine::Utf8 {

namespace {
constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
} // namespace

// The lead byte gives the sequence length, its payload bits and the smallest value that length may
// carry; each continuation byte adds six bits. E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC.
std::u32string Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codepoint = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2; codepoint = lead & 0x1F; minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3; codepoint = lead & 0x0F; minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4; codepoint = lead & 0x07; minimum = 0x10000;
        } else {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        // A sequence cut off by the end of the text loses only its lead byte here, so a final E2
        // 82 yields two U+FFFD.
        if (i + static_cast<std::size_t>(length) > text.size()) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (!IsContinuation(byte)) { valid = false; break; }
            codepoint = (codepoint << 6) | (byte & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (!valid || codepoint < minimum || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF)) {
            out.push_back(Replacement);
            // Skipping one byte, not the whole length, keeps a good character behind a broken
            // lead: C3 41 decodes as U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void Append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so a surrogate is written as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string Encode(std::u32string_view codepoints) {
    std::string out;
    out.reserve(codepoints.size());
    for (char32_t c : codepoints) Append(out, c);
    return out;
}

// U+0663 becomes '3'. Separators and signs are dropped too, so "1,5" gives "15".
std::string Digits(std::string_view typed) {
    std::string digits;
    for (const char32_t c : Decode(typed)) {
        if (c >= U'0' && c <= U'9') digits.push_back(static_cast<char>(c));
        else if (c >= 0x0660 && c <= 0x0669) digits.push_back(static_cast<char>('0' + (c - 0x0660)));
        else if (c >= 0x06F0 && c <= 0x06F9) digits.push_back(static_cast<char>('0' + (c - 0x06F0)));
    }
    return digits;
}

} // namespace Engine::Utf8
