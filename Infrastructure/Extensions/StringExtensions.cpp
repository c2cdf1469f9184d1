/*
 * Implements the text helpers on raw UTF-8 bytes. Upper-casing decodes the first character, maps
 * it and encodes it again, leaving the rest of the bytes alone. The mail check cuts the text at
 * its last @ and tests each side with the same dot-separated scan, given a different character
 * rule for each. Splitting and blank removal need no decoding, as they work on exact byte matches.
 */
#include "Infrastructure/Extensions/StringExtensions.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace Hollowpine::Infrastructure {
namespace {

// Decodes the first UTF-8 sequence of text; returns the code point and its length
// (a malformed lead byte reads as itself, one byte long).
std::pair<char32_t, std::size_t> DecodeFirst(std::string_view text) {
    // Reads the first byte unconditionally, so text must not be empty; FirstCharToUpper rejects
    // empty input before calling.
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is treated like a malformed one.
    if (length > text.size()) length = 1;
    if (length == 1) return {lead, 1};
    // The shift leaves just the payload bits of the lead byte. For C3 A9 the length is 2 and the
    // mask 0x1F, which gives 3; the next byte adds 0x29, so the result is 0xE9.
    char32_t codePoint = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {lead, 1};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {codePoint, length};
}

// The reverse of DecodeFirst, picking the shortest form for the value: 0xC9 is below 0x800 and
// becomes the two bytes C3 89.
std::string Encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char32_t ToUpper(char32_t c) {
    if (c < 0x80) return static_cast<char32_t>(std::toupper(static_cast<int>(c)));
    // The process may run in the "C" locale, whose case tables are ASCII only.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8 == static_cast<locale_t>(nullptr)) return static_cast<char32_t>(std::towupper(static_cast<wint_t>(c)));
    return static_cast<char32_t>(towupper_l(static_cast<wint_t>(c), utf8));
}

bool IsAtomChar(unsigned char c) {
    // Bytes from 0x80 up belong to multi-byte characters and are accepted without decoding. The
    // dot is missing from the list below because IsDotSeparated handles it.
    if (c >= 0x80) return true;
    if (std::isalnum(c)) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A dot-separated run of non-empty atoms.
template <typename CharTest>
bool IsDotSeparated(std::string_view text, CharTest isAllowed) {
    // With dots at either end ruled out here, the loop only has to catch two in a row, as in
    // "a..b".
    if (text.empty() || text.front() == '.' || text.back() == '.') return false;
    bool previousDot = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '.') {
            if (previousDot) return false;
            previousDot = true;
            continue;
        }
        previousDot = false;
        if (!isAllowed(c)) return false;
    }
    return true;
}

} // namespace

std::string StringExtensions::FirstCharToUpper(const char* input) {
    if (input == nullptr) throw Engine::ArgumentNullException("input");
    return FirstCharToUpper(std::string_view(input));
}

std::string StringExtensions::FirstCharToUpper(std::string_view input) {
    if (input.empty()) throw Engine::ArgumentException("input cannot be empty", "input");
    const auto [codePoint, length] = DecodeFirst(input);
    const char32_t upper = ToUpper(codePoint);
    // A character without an upper-case form returns the input byte for byte, with no re-encoding.
    if (upper == codePoint) return std::string(input);
    // The rest starts after the original length, since the upper-case form may take a different
    // number of bytes.
    return Encode(upper) + std::string(input.substr(length));
}

std::vector<std::string> StringExtensions::Split(std::string_view target, std::string_view separator) {
    std::vector<std::string> parts;
    // An empty separator would be found at every position without moving start forward, so the
    // loop would never end; the whole text is returned as one part.
    if (separator.empty()) {
        parts.emplace_back(target);
        return parts;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t found = target.find(separator, start);
        if (found == std::string_view::npos) {
            // Also yields the last empty part: for "a," start equals the size, and substr allows
            // that and returns an empty text.
            parts.emplace_back(target.substr(start));
            return parts;
        }
        parts.emplace_back(target.substr(start, found - start));
        start = found + separator.size();
    }
}

bool StringExtensions::IsValidEmail(std::string_view email) {
    // An earlier @ lands in the local part, where it is not an allowed character, so "a@b@c" is
    // rejected.
    const std::size_t at = email.rfind('@');
    if (at == std::string_view::npos) return false;
    const std::string_view local = email.substr(0, at);
    const std::string_view domain = email.substr(at + 1);
    if (!IsDotSeparated(local, IsAtomChar)) return false;
    // A domain in brackets is only checked for its characters, not as a well-formed address; "[]"
    // fails because nothing is left inside.
    if (domain.size() >= 2 && domain.front() == '[' && domain.back() == ']') {
        const std::string_view literal = domain.substr(1, domain.size() - 2);
        return !literal.empty() && std::ranges::all_of(literal, [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == ':';
        });
    }
    // No dot is required, so a single label such as "localhost" passes.
    return IsDotSeparated(domain, [](unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '-'; });
}

std::string StringExtensions::RemoveAllSpaces(std::string_view input) {
    std::string result;
    result.reserve(input.size());
    for (const char c : input) {
        if (c != ' ') result += c;
    }
    return result;
}

} // namespace Hollowpine::Infrastructure
