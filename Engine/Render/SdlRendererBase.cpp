#include "Engine/Render/SdlRendererBase.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

} // namespace

SdlRendererBase::~SdlRendererBase() { Detach(); }

void SdlRendererBase::Attach(SDL_Renderer* renderer) {
    Detach();
    renderer_ = renderer;
    alive_ = std::make_shared<int>(0);
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBase::Detach() {
    alive_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRendererBase::BeginFrame() {
    clipStack_.clear();
    clippedAway_ = false;
    if (renderer_) SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRendererBase::Clear(Color color) {
    if (!renderer_) return;
    const SDL_Color c = ToSdl(color);
    // Clearing replaces pixels; it is not clipped.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBase::DrawTexture(const Texture& texture, const TextureDraw& draw) {
    SDL_Texture* handle = texture.Handle();
    if (!renderer_ || !handle || clippedAway_ || draw.color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(draw.color);
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    const SDL_FRect destination{draw.destination.x, draw.destination.y, draw.destination.width, draw.destination.height};
    SDL_Rect source{};
    if (draw.source) {
        source = {static_cast<int>(std::lround(draw.source->x)), static_cast<int>(std::lround(draw.source->y)),
                  static_cast<int>(std::lround(draw.source->width)), static_cast<int>(std::lround(draw.source->height))};
    }
    const Vector2 pivot = draw.pivot.value_or(Vector2{draw.destination.width / 2, draw.destination.height / 2});
    const SDL_FPoint center{pivot.x, pivot.y};
    SDL_RenderCopyExF(renderer_, handle, draw.source ? &source : nullptr, &destination, draw.rotation, &center,
                      static_cast<SDL_RendererFlip>(static_cast<int>(draw.flip)));
}

void SdlRendererBase::FillRect(const Rect& rect, Color color) {
    if (!renderer_ || clippedAway_ || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlRendererBase::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!renderer_ || clippedAway_ || vertices.empty()) return;
    std::vector<SDL_Vertex> converted(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        converted[i].position = {vertices[i].position.x, vertices[i].position.y};
        converted[i].color = ToSdl(vertices[i].color);
        converted[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    SDL_Texture* handle = texture ? texture->Handle() : nullptr;
    if (handle) {
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
    }
    if (SDL_RenderGeometry(renderer_, handle, converted.data(), static_cast<int>(converted.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size())) != 0) {
        Log::Warning(std::string("[Renderer]: geometry was not drawn: ") + SDL_GetError());
    }
}

void SdlRendererBase::PushClipRect(const Rect& rect) {
    if (clipStack_.empty()) {
        clipStack_.push_back(rect);
    } else {
        clipStack_.push_back(Intersect(clipStack_.back(), rect).value_or(Rect{}));
    }
    ApplyClip();
}

void SdlRendererBase::PopClipRect() {
    if (clipStack_.empty()) {
        Log::Warning("[Renderer]: PopClipRect without a matching PushClipRect");
        return;
    }
    clipStack_.pop_back();
    ApplyClip();
}

void SdlRendererBase::ApplyClip() {
    clippedAway_ = false;
    if (!renderer_) return;
    if (clipStack_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& r = clipStack_.back();
    // Whole pixels that the rect touches.
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.width));
    const int y1 = static_cast<int>(std::ceil(r.y + r.height));
    if (x1 <= x0 || y1 <= y0) {
        clippedAway_ = true;
        return;
    }
    const SDL_Rect clip{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRendererBase::EndFrame() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

Size SdlRendererBase::OutputSize() const {
    Size size;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

RgbaImage SdlRendererBase::ReadPixels() const {
    if (!renderer_) return {};
    const Size size = OutputSize();
    RgbaImage image(size.width, size.height);
    if (image.Empty()) return image;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), size.width * 4) != 0) {
        Log::Warning(std::string("[Renderer]: cannot read the frame: ") + SDL_GetError());
        return {};
    }
    return image;
}

std::shared_ptr<Texture> SdlRendererBase::CreateTexture(const RgbaImage& image, TextureOptions options) {
    if (image.Empty()) return nullptr;
    if (!renderer_) return std::make_shared<Texture>(nullptr, image.width, image.height, std::weak_ptr<void>{});
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!handle) {
        Log::Warning(std::string("[Renderer]: cannot create a texture: ") + SDL_GetError());
        return std::make_shared<Texture>(nullptr, image.width, image.height, std::weak_ptr<void>{});
    }
    SDL_UpdateTexture(handle, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, options.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    return std::make_shared<Texture>(handle, image.width, image.height, std::weak_ptr<void>(alive_));
}

} // namespace Engine
