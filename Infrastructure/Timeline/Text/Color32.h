#pragma once
// A colour of four 8-bit channels, as text colours are authored.
#include "Engine/Core/Math.h"

#include <cstdint>

namespace Hollowpine::Timeline::Text {

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32&) const = default;

    // Per channel a + (b − a) × t with t clamped to [0, 1], truncated to a byte.
    [[nodiscard]] static Color32 Lerp(Color32 x, Color32 y, float t) {
        t = Engine::Mathf::Clamp01(t);
        auto channel = [t](std::uint8_t from, std::uint8_t to) {
            return static_cast<std::uint8_t>(static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t);
        };
        return {channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a)};
    }
    [[nodiscard]] constexpr Engine::Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

} // namespace Hollowpine::Timeline::Text
