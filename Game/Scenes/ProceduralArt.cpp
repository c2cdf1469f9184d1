/*
 * Computes white pictures pixel by pixel and turns a finished image into a texture. The round
 * picture is one call of the general disc routine, which blends over what the image already holds,
 * while the arrow sets its pixels outright from two tests in 0-to-1 coordinates. Drawing needs no
 * renderer; only the texture step does.
 */
#include "Game/Scenes/ProceduralArt.h"

#include "Engine/Render/IRenderer.h"
#include "Engine/UI/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Hollowpine::Game::Art {

using Engine::Color;

void Disc(Engine::RgbaImage& image, float cx, float cy, float radius, Color color) {
    // The box reaches one pixel past the radius to hold the soft edge, and is clipped so that a
    // disc partly or wholly outside writes nothing beyond the image.
    const int x0 = std::max(0, static_cast<int>(cx - radius - 1)),
              x1 = std::min(image.width - 1, static_cast<int>(cx + radius + 1));
    const int y0 = std::max(0, static_cast<int>(cy - radius - 1)),
              y1 = std::min(image.height - 1, static_cast<int>(cy + radius + 1));
    // The dot is opaque; the colour's alpha comes in once, with the coverage below.
    Engine::RgbaImage dot(1, 1,
                          {static_cast<std::uint8_t>(color.r * 255), static_cast<std::uint8_t>(color.g * 255),
                           static_cast<std::uint8_t>(color.b * 255), 255});
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            // The edge fades over one pixel: with radius 10, a pixel centre at distance 9.5 gets
            // 1, at 10 gets 0.5 and at 10.5 gets 0.
            const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            if (coverage > 0.0f) image.BlendOver(dot, x, y, coverage * color.a);
        }
}

// A white disc, tinted where it is used.
Engine::RgbaImage Round(int size) {
    Engine::RgbaImage image(size, size);
    const float s = static_cast<float>(size);
    Disc(image, s * 0.5f, s * 0.5f, s * 0.5f - 1.0f, Color::White());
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
            // The head is 0.44 to either side of the middle at u = 0.55 and narrows to nothing at
            // 0.95; it overlaps the shaft up to 0.6, so no gap opens.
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
