/*
 * Reads hex colour text into a Color, falling back to opaque white.
 */
#include "Engine/Core/Math.h"

#include <cstdlib>
#include <cstring>

namespace Engine {

Color Color::FromHex(const char* text) {
    if (!text) return White();
    if (*text == '#') ++text;
    const auto length = std::strlen(text);
    if (length != 6 && length != 8) return White();
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 16);
    // The whole text must be consumed: "12G456" stops at the G and gives white.
    if (end != text + length) return White();
    if (length == 6) return Rgb(static_cast<unsigned>(value));
    return {((value >> 24) & 0xFF) / 255.0f, ((value >> 16) & 0xFF) / 255.0f, ((value >> 8) & 0xFF) / 255.0f,
            (value & 0xFF) / 255.0f};
}

} // namespace Engine
