#pragma once
// How readable one colour is on another: the relative luminance of a colour and the
// contrast ratio of two (1 : 1 for the same colour up to 21 : 1 for black on white).
// Every text of the game is kept at MinimumTextContrast or more against what is behind it.
#include "Engine/Core/Math.h"

#include <vector>

namespace Hollowpine::Multiplication::UI {

inline constexpr float MinimumTextContrast = 4.5f;

// The relative luminance of the colour's red, green and blue (alpha is ignored).
[[nodiscard]] float RelativeLuminance(Engine::Color color);
// From 1 to 21; the order of the two colours does not matter.
[[nodiscard]] float ContrastRatio(Engine::Color a, Engine::Color b);
// `top` drawn with its alpha over the opaque `below`.
[[nodiscard]] Engine::Color Composite(Engine::Color top, Engine::Color below);
// The base colour darkened in small steps until every one of the colours reaches the
// ratio on it (black when none of the steps does).
[[nodiscard]] Engine::Color DarkenUntilReadable(Engine::Color base, const std::vector<Engine::Color>& colours,
                                                float ratio = MinimumTextContrast);

} // namespace Hollowpine::Multiplication::UI
