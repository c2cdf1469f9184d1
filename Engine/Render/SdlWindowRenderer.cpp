#include "Engine/Render/SdlWindowRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"

namespace Engine {

SdlWindowRenderer::SdlWindowRenderer(WindowOptions options) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(options.width, 1), std::max(options.height, 1), flags);
    if (!window_) throw InvalidOperationException(std::string("Window could not be created: ") + SDL_GetError());

    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (options.vsync) rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, rendererFlags);
    accelerated_ = renderer != nullptr;
    if (!renderer) {
        Log::Warning(std::string("[SdlWindowRenderer]: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        throw InvalidOperationException("Renderer could not be created: " + error);
    }
    Attach(renderer);
}

SdlWindowRenderer::~SdlWindowRenderer() {
    Detach();
    if (window_) SDL_DestroyWindow(window_);
}

bool SdlWindowRenderer::IsFullscreen() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlWindowRenderer::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("[SdlWindowRenderer]: fullscreen could not be changed: ") + SDL_GetError());
    }
}

} // namespace Engine
