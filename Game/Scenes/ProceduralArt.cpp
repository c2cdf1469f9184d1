#include "Game/Scenes/ProceduralArt.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/UI/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Hollowpine::Game::Art {

using Engine::Color;

void Disc(Engine::RgbaImage& image, float cx, float cy, float radius, Color color) {
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1)),
              x1 = std::min(image.width - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1)),
              y1 = std::min(image.height - 1, static_cast<int>(cy + radius + 1));
    Engine::RgbaImage dot(1, 1,
                          {static_cast<std::uint8_t>(color.r * 255), static_cast<std::uint8_t>(color.g * 255),
                           static_cast<std::uint8_t>(color.b * 255), 255});
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) image.BlendOver(dot, x, y, coverage * color.a);
        }
}

// The koala's face: round ears, head, eyes and nose.
Engine::RgbaImage KoalaFace(int size) {
    Engine::RgbaImage image(size, size);
    const float s = static_cast<float>(size);
    const Color fur = Color::Rgb(0x9EA3AD), inner = Color::Rgb(0xE9D6DA), dark = Color::Rgb(0x30313A);
    Disc(image, s * 0.2f, s * 0.3f, s * 0.19f, fur);
    Disc(image, s * 0.8f, s * 0.3f, s * 0.19f, fur);
    Disc(image, s * 0.2f, s * 0.3f, s * 0.11f, inner);
    Disc(image, s * 0.8f, s * 0.3f, s * 0.11f, inner);
    Disc(image, s * 0.5f, s * 0.56f, s * 0.36f, fur);
    Disc(image, s * 0.37f, s * 0.5f, s * 0.045f, dark);
    Disc(image, s * 0.63f, s * 0.5f, s * 0.045f, dark);
    Disc(image, s * 0.5f, s * 0.64f, s * 0.09f, dark);
    return image;
}

// A white disc, tinted where it is used.
Engine::RgbaImage Round(int size) {
    Engine::RgbaImage image(size, size);
    const float s = static_cast<float>(size);
    Disc(image, s * 0.5f, s * 0.5f, s * 0.5f - 1.0f, Color::White());
    return image;
}

Engine::RgbaImage KoalaSitting(int size) {
    const int height = size * 5 / 4;
    Engine::RgbaImage image(size, height);
    const float s = static_cast<float>(size);
    const Color fur = Color::Rgb(0x9EA3AD), belly = Color::Rgb(0xDCE0E5), paw = Color::Rgb(0x8A909B);
    // The body below the face, a little narrower, with the belly and two paws.
    Disc(image, s * 0.5f, s * 0.9f, s * 0.33f, fur);
    Disc(image, s * 0.5f, s * 0.95f, s * 0.2f, belly);
    Disc(image, s * 0.27f, s * 1.1f, s * 0.1f, paw);
    Disc(image, s * 0.73f, s * 1.1f, s * 0.1f, paw);
    image.BlendOver(KoalaFace(size), 0, 0);
    return image;
}

Engine::RgbaImage Coin(int size) {
    Engine::RgbaImage image(size, size);
    const float s = static_cast<float>(size);
    Disc(image, s * 0.5f, s * 0.5f, s * 0.5f - 1.0f, Color::Rgb(0xC98A00));
    Disc(image, s * 0.5f, s * 0.5f, s * 0.4f, Color::Rgb(0xFFC83D));
    Disc(image, s * 0.4f, s * 0.38f, s * 0.1f, Color::Rgb(0xFFE7A3));
    return image;
}

Engine::RgbaImage Snapshot(int width, int height, Color sky, Color ground) {
    Engine::RgbaImage image(width, height);
    const auto fill = [&image](int top, int bottom, Color color) {
        const Engine::Rgba8 pixel{static_cast<std::uint8_t>(color.r * 255), static_cast<std::uint8_t>(color.g * 255),
                                  static_cast<std::uint8_t>(color.b * 255), 255};
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image.width; ++x)
                image.Set(x, y, pixel);
    };
    const int horizon = height * 62 / 100;
    fill(0, horizon, sky);
    fill(horizon, height, ground);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Disc(image, w * 0.86f, h * 0.16f, h * 0.09f, Color::Rgb(0xFFD75E));
    // The koala on the left, the friend (a round brown wombat) on the right.
    const int koala = static_cast<int>(h * 0.56f);
    image.BlendOver(KoalaSitting(koala), static_cast<int>(w * 0.14f), height - koala * 5 / 4 - height / 20);
    const float fx = w * 0.72f, fy = h * 0.62f, r = h * 0.2f;
    const Color fur = Color::Rgb(0x8B6B4E), snout = Color::Rgb(0xC4A484), dark = Color::Rgb(0x30313A);
    Disc(image, fx - r * 0.7f, fy - r * 0.75f, r * 0.3f, fur);
    Disc(image, fx + r * 0.7f, fy - r * 0.75f, r * 0.3f, fur);
    Disc(image, fx, fy + r * 0.9f, r * 1.2f, fur);
    Disc(image, fx, fy, r, fur);
    Disc(image, fx, fy + r * 0.35f, r * 0.45f, snout);
    Disc(image, fx - r * 0.38f, fy - r * 0.15f, r * 0.1f, dark);
    Disc(image, fx + r * 0.38f, fy - r * 0.15f, r * 0.1f, dark);
    Disc(image, fx, fy + r * 0.25f, r * 0.16f, dark);
    return image;
}

// An arrow pointing right, to show mirroring.
Engine::RgbaImage Arrow(int size) {
    Engine::RgbaImage image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / static_cast<float>(size),
                        v = static_cast<float>(y) / static_cast<float>(size);
            const bool shaft = u < 0.6f && v > 0.38f && v < 0.62f;
            const bool head = u >= 0.55f && std::fabs(v - 0.5f) < (0.95f - u) * 1.1f;
            if (shaft || head) image.Set(x, y, {255, 255, 255, 255});
        }
    return image;
}

std::shared_ptr<Engine::Texture> MakeTexture(const Engine::RgbaImage& image) {
    auto* scene = Engine::SceneRenderer::Current();
    return scene ? scene->Renderer().CreateTexture(image) : nullptr;
}

} // namespace Hollowpine::Game::Art
