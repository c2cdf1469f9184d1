#pragma once
// The nine mouth shapes a speaking character's mouth takes, by their letters: A closed
// (m, b, p), B teeth together (most consonants, "ee"), C open (e, the schwa), D wide open
// (a), E rounded (o), F puckered (u, w), G teeth on the lip (f, v), H tongue up (l), and
// X at rest. Header only: the build's voice tool writes the letters the game reads.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Hollowpine::Infrastructure::Characters::LipSync {

enum class MouthShape : std::uint8_t { A = 0, B, C, D, E, F, G, H, X };

inline constexpr std::array<MouthShape, 9> AllMouthShapes{MouthShape::A, MouthShape::B, MouthShape::C,
                                                          MouthShape::D, MouthShape::E, MouthShape::F,
                                                          MouthShape::G, MouthShape::H, MouthShape::X};

[[nodiscard]] constexpr char Letter(MouthShape shape) { return "ABCDEFGHX"[static_cast<int>(shape)]; }

// The shape of a one-letter text ("A" to "H", "X"); empty for anything else.
[[nodiscard]] constexpr std::optional<MouthShape> ParseMouthShape(std::string_view text) {
    if (text.size() != 1) return std::nullopt;
    for (const auto shape : AllMouthShapes) {
        if (Letter(shape) == text.front()) return shape;
    }
    return std::nullopt;
}

// One timed mouth shape of a spoken line, in seconds from the line's start.
struct MouthCue {
    float start = 0.0f;
    float end = 0.0f;
    MouthShape shape = MouthShape::X;

    friend bool operator==(const MouthCue&, const MouthCue&) = default;
};

} // namespace Hollowpine::Infrastructure::Characters::LipSync
