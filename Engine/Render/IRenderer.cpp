/*
 * Repacks ARGB words as RGBA bytes and passes them to CreateTexture, for renderers that do not
 * override this.
 */
#include "Engine/Render/IRenderer.h"

namespace Engine {

std::shared_ptr<Texture> IRenderer::CreateTextureFromArgb(std::vector<std::uint32_t> argb, int width, int height,
                                                          TextureOptions options) {
    // Widened before multiplying, so that a large size does not overflow int.
    if (width <= 0 || height <= 0 || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return nullptr;
    RgbaImage image = RgbaImage::FromArgb(argb.data(), width, height);
    argb = {};
    return CreateTexture(image, options);
}

} // namespace Engine
