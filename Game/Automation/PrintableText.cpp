#include "Game/Automation/PrintableText.h"

#include <cstddef>

namespace Hollowpine::Game::Automation {
namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    constexpr char Digits[] = "0123456789abcdef";
    out += "\\x";
    out += Digits[byte >> 4];
    out += Digits[byte & 0x0F];
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 sequence that starts at text[at] and is more than
// one byte long, or 0: overlong forms, surrogates and values past U+10FFFF are not
// well-formed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

} // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F)
                AppendEscaped(out, lead);
            else
                out += static_cast<char>(lead);
            ++at;
            continue;
        }
        const auto length = SequenceLength(text, at);
        if (length == 0) { // a stray byte
            AppendEscaped(out, lead);
            ++at;
            continue;
        }
        // U+0080 to U+009F are the C1 controls, which some terminals obey like ESC [.
        if (lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            AppendEscaped(out, lead);
            AppendEscaped(out, static_cast<unsigned char>(text[at + 1]));
            at += 2;
            continue;
        }
        out.append(text, at, length);
        at += length;
    }
    return out;
}

} // namespace Hollowpine::Game::Automation
