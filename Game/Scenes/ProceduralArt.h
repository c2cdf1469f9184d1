#pragma once
// Pictures drawn in code, so that the screens need no art files until the real art
// arrives: soft discs, the koala, an arrow.
#include "Engine/Core/Math.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"

#include <memory>

namespace Hollowpine::Game::Art {

// A smooth disc drawn over the image (straight alpha, soft edge).
void Disc(Engine::RgbaImage& image, float cx, float cy, float radius, Engine::Color color);

// A white disc filling the square, to be tinted where it is used.
[[nodiscard]] Engine::RgbaImage Round(int size);
// The koala's face: ears, head, eyes and nose.
[[nodiscard]] Engine::RgbaImage KoalaFace(int size);
// The whole koala sitting: the face on a round body with a light belly and two paws;
// size wide and size * 5 / 4 tall.
[[nodiscard]] Engine::RgbaImage KoalaSitting(int size);
// A gold coin with a darker rim.
[[nodiscard]] Engine::RgbaImage Coin(int size);
// A holiday snapshot: the koala and a friend side by side under the sky of a place.
[[nodiscard]] Engine::RgbaImage Snapshot(int width, int height, Engine::Color sky, Engine::Color ground);
// An arrow pointing right (white), to show mirroring.
[[nodiscard]] Engine::RgbaImage Arrow(int size);

// The image as a texture of the renderer that draws the scenes; null without one.
[[nodiscard]] std::shared_ptr<Engine::Texture> MakeTexture(const Engine::RgbaImage& image);

} // namespace Hollowpine::Game::Art
