#pragma once
// Percent-encoding of bytes for URLs and URIs (RFC 3986): letters, digits and "-._~" stay,
// so do the bytes of alsoKept; every other byte becomes %XX.
#include <string>
#include <string_view>

namespace Engine {

[[nodiscard]] inline std::string PercentEncode(std::string_view text, std::string_view alsoKept = {}) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved || alsoKept.find(static_cast<char>(c)) != std::string_view::npos) {
            encoded += static_cast<char>(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0x0F];
        }
    }
    return encoded;
}

} // namespace Engine
