/*
 * Builds identifiers from 16 random bytes written as hex with dashes, and checks the shape of
 * given ones without looking at their version or variant.
 */
#include "Engine/Services/Uuid.h"

#include "Engine/Core/Exceptions.h"

#include <sodium.h>

#include <array>
#include <cctype>

namespace Engine {

std::string Uuid::NewV4() {
    if (sodium_init() < 0) throw InvalidOperationException("libsodium could not be initialised.");
    std::array<unsigned char, 16> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    // The low four bits stay random: 0xAB becomes 0x4B. In byte 8 the low six stay, so 0xFF
    // becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes land at text positions 8, 13, 18 and 23, where IsValid expects
        // them.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

bool Uuid::IsValid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

} // namespace Engine
