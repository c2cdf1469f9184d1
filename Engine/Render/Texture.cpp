#include "Engine/Render/Texture.h"

#include <SDL.h>

namespace Engine {

Texture::Texture(SDL_Texture* handle, int width, int height, std::weak_ptr<void> rendererAlive)
    : handle_(handle), width_(width), height_(height), rendererAlive_(std::move(rendererAlive)) {}

Texture::~Texture() {
    if (handle_ && !rendererAlive_.expired()) SDL_DestroyTexture(handle_);
}

void Texture::KeepPixels(RgbaImage pixels, bool smooth) {
    pixels_ = std::move(pixels);
    smooth_ = smooth;
}

SDL_Texture* Texture::Handle() const { return rendererAlive_.expired() ? nullptr : handle_; }

} // namespace Engine
