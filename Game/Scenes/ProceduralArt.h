#pragma once
// Pictures drawn in code for the gallery's demonstrations of fills and mirroring: a
// soft disc and an arrow. Every other picture of the game is an SVG file.
#include "Engine/Core/Math.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"

#include <memory>

namespace Hollowpine::Game::Art {

// A smooth disc drawn over the image (straight alpha, soft edge).
void Disc(Engine::RgbaImage& image, float cx, float cy, float radius, Engine::Color color);

// A white disc filling the square, to be tinted where it is used.
[[nodiscard]] Engine::RgbaImage Round(int size);
// An arrow pointing right (white), to show mirroring.
[[nodiscard]] Engine::RgbaImage Arrow(int size);

// The image as a texture of the renderer that draws the scenes; null without one.
[[nodiscard]] std::shared_ptr<Engine::Texture> MakeTexture(const Engine::RgbaImage& image);

} // namespace Hollowpine::Game::Art
