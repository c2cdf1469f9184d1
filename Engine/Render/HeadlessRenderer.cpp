/*
 * Holds an output size of at least 1x1 and, only when asked, an ARGB surface with an SDL software
 * renderer drawing into it. That renderer goes to the base class through Attach; otherwise
 * surface_ stays null, which is what SaveFramePng checks.
 */
#include "Engine/Render/HeadlessRenderer.h"

#include <SDL.h>

#include <algorithm>

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"

namespace Engine {

HeadlessRenderer::HeadlessRenderer(HeadlessOptions options)
    : size_{std::max(options.width, 1), std::max(options.height, 1)} {
    if (!options.softwareSurface) return;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_.width, size_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) throw InvalidOperationException(std::string("Headless surface could not be created: ") + SDL_GetError());
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_);
    // The destructor does not run when the constructor throws, so the surface is freed here.
    if (!renderer) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        throw InvalidOperationException(std::string("Software renderer could not be created: ") + SDL_GetError());
    }
    Attach(renderer, surface_);
}

HeadlessRenderer::~HeadlessRenderer() {
    // Detach comes first because the attached renderer draws into the surface freed next.
    Detach();
    if (surface_) SDL_FreeSurface(surface_);
}

Size HeadlessRenderer::OutputSize() const { return size_; }

bool HeadlessRenderer::SaveFramePng(const std::string& path) const {
    if (!surface_) {
        Log::Warning("[HeadlessRenderer]: no surface to save to '" + path + "'");
        return false;
    }
    return SavePng(ReadPixels(), path);
}

} // namespace Engine
