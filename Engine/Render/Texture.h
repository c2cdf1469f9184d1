#pragma once
// A picture on the renderer's side. Created only by a renderer (IRenderer::CreateTexture)
// and freed when the last holder lets go; a texture that outlives its renderer is simply
// forgotten (SDL freed it with the renderer), never freed twice.
#include <memory>

struct SDL_Texture;

namespace Engine {

class Texture {
public:
    // For renderer backends: takes ownership of handle (may be null for a renderer that
    // draws nothing). rendererAlive expires when the owning SDL renderer is destroyed.
    Texture(SDL_Texture* handle, int width, int height, std::weak_ptr<void> rendererAlive);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const { return width_; }
    [[nodiscard]] int Height() const { return height_; }
    // The SDL texture, or null when the renderer draws nothing (headless without surface).
    [[nodiscard]] SDL_Texture* Handle() const;

private:
    SDL_Texture* handle_;
    int width_;
    int height_;
    std::weak_ptr<void> rendererAlive_;
};

} // namespace Engine
