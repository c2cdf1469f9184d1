#include "Engine/Render/IRenderer.h"

namespace Engine {

std::shared_ptr<Texture> IRenderer::CreateTextureFromArgb(std::vector<std::uint32_t> argb, int width, int height,
                                                          TextureOptions options) {
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return nullptr;
    RgbaImage image(width, height);
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const std::uint32_t p = argb[i];
        image.pixels[i * 4] = static_cast<std::uint8_t>(p >> 16);
        image.pixels[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        image.pixels[i * 4 + 2] = static_cast<std::uint8_t>(p);
        image.pixels[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    argb = {};
    return CreateTexture(image, options);
}

} // namespace Engine
