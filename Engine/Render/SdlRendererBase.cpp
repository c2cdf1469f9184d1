#include "Engine/Render/SdlRendererBase.h"

#include <SDL.h>

#include <algorithm>
#include <array>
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

// An axis-aligned rectangle of one colour, made of two triangles, with its texture
// mapped straight (maybe mirrored, maybe a part of it) onto it.
struct RectQuad {
    Rect destination{};
    Rect uv{};  // u, v of the left top corner and the extents, all positive
    bool flipX = false, flipY = false;
    Color color{};
};

std::optional<RectQuad> AsRectQuad(std::span<const Vertex> vertices, std::span<const int> indices) {
    constexpr float eps = 1e-3f;
    std::array<int, 6> order{};
    if (indices.empty()) {
        if (vertices.size() != 6) return std::nullopt;
        for (int i = 0; i < 6; ++i) order[static_cast<std::size_t>(i)] = i;
    } else {
        if (indices.size() != 6) return std::nullopt;
        for (std::size_t i = 0; i < 6; ++i) {
            if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= vertices.size()) return std::nullopt;
            order[i] = indices[i];
        }
    }
    const Vertex& first = vertices[static_cast<std::size_t>(order[0])];
    float x0 = first.position.x, x1 = x0, y0 = first.position.y, y1 = y0;
    for (int index : order) {
        const Vertex& v = vertices[static_cast<std::size_t>(index)];
        if (v.color != first.color) return std::nullopt;
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
    }
    if (x1 - x0 < eps || y1 - y0 < eps) return std::nullopt;
    // Every corner is a rectangle corner, with one u per side and one v per side.
    std::optional<float> uLeft, uRight, vTop, vBottom;
    const auto agree = [](std::optional<float>& slot, float value) {
        if (!slot) slot = value;
        return std::fabs(*slot - value) < 1e-4f;
    };
    std::array<int, 6> corner{};  // 0 left top, 1 right top, 2 left bottom, 3 right bottom
    for (std::size_t i = 0; i < 6; ++i) {
        const Vertex& v = vertices[static_cast<std::size_t>(order[i])];
        const bool left = std::fabs(v.position.x - x0) < eps, right = std::fabs(v.position.x - x1) < eps;
        const bool top = std::fabs(v.position.y - y0) < eps, bottom = std::fabs(v.position.y - y1) < eps;
        if (!(left || right) || !(top || bottom)) return std::nullopt;
        if (!agree(left ? uLeft : uRight, v.uv.x) || !agree(top ? vTop : vBottom, v.uv.y)) return std::nullopt;
        corner[i] = (right ? 1 : 0) + (bottom ? 2 : 0);
    }
    // Two triangles of three different corners each, split along a diagonal.
    const auto missing = [&corner](std::size_t from) {
        int seen = 0;
        for (std::size_t i = from; i < from + 3; ++i) seen |= 1 << corner[i];
        if (seen == 0b1111 || __builtin_popcount(static_cast<unsigned>(seen)) != 3) return -1;
        for (int c = 0; c < 4; ++c)
            if (!(seen & (1 << c))) return c;
        return -1;
    };
    const int a = missing(0), b = missing(3);
    if (a < 0 || b < 0 || (a ^ b) != 3) return std::nullopt;
    if (!uLeft || !uRight || !vTop || !vBottom) return std::nullopt;

    RectQuad quad;
    quad.destination = {x0, y0, x1 - x0, y1 - y0};
    quad.flipX = *uLeft > *uRight;
    quad.flipY = *vTop > *vBottom;
    quad.uv = {std::min(*uLeft, *uRight), std::min(*vTop, *vBottom), std::fabs(*uRight - *uLeft), std::fabs(*vBottom - *vTop)};
    quad.color = first.color;
    return quad;
}

} // namespace

// A turned rectangle showing a whole texture (a rotated sprite): where it is, as the
// upright rectangle turned about its centre.
struct TurnedQuad {
    Rect destination{};
    float degrees = 0.0f;
    bool flipY = false;
    Color color{};
};

namespace {

std::optional<TurnedQuad> AsTurnedQuad(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (vertices.size() != 4 || indices.size() != 6) return std::nullopt;
    const Vertex* corners[4] = {};  // uv (0,0), (1,0), (0,1), (1,1)
    for (const Vertex& v : vertices) {
        if (v.color != vertices[0].color) return std::nullopt;
        const bool u0 = v.uv.x == 0.0f, u1 = v.uv.x == 1.0f, v0 = v.uv.y == 0.0f, v1 = v.uv.y == 1.0f;
        if (!(u0 || u1) || !(v0 || v1)) return std::nullopt;
        const Vertex*& slot = corners[(u1 ? 1 : 0) + (v1 ? 2 : 0)];
        if (slot) return std::nullopt;
        slot = &v;
    }
    const Vector2 p00 = corners[0]->position, eu = corners[1]->position - p00, ev = corners[2]->position - p00;
    const float width = eu.Magnitude(), height = ev.Magnitude();
    if (width < 1e-3f || height < 1e-3f) return std::nullopt;
    const Vector2 far = p00 + eu + ev;
    if (std::fabs(eu.x * ev.x + eu.y * ev.y) > 1e-3f * width * height || Vector2::Distance(far, corners[3]->position) > 1e-2f)
        return std::nullopt;
    // Both triangles share the diagonal from uv (0,0) to (1,1) or from (1,0) to (0,1).
    const auto at = [&](int i) { return &vertices[static_cast<std::size_t>(indices[static_cast<std::size_t>(i)])]; };
    const auto has = [&](int from, const Vertex* v) { return at(from) == v || at(from + 1) == v || at(from + 2) == v; };
    for (int i : {0, 3})
        if (at(i) == at(i + 1) || at(i) == at(i + 2) || at(i + 1) == at(i + 2)) return std::nullopt;
    const bool mainDiagonal = has(0, corners[0]) && has(0, corners[3]) && has(3, corners[0]) && has(3, corners[3]);
    const bool otherDiagonal = has(0, corners[1]) && has(0, corners[2]) && has(3, corners[1]) && has(3, corners[2]);
    if (!mainDiagonal && !otherDiagonal) return std::nullopt;

    TurnedQuad quad;
    const float radians = std::atan2(eu.y, eu.x);
    quad.degrees = radians * 180.0f / 3.14159265358979f;
    // The texture's v runs down the screen when unturned; mirrored when it runs up.
    quad.flipY = (-std::sin(radians) * ev.x + std::cos(radians) * ev.y) < 0.0f;
    const Vector2 centre = p00 + (eu + ev) * 0.5f;
    quad.destination = {centre.x - width / 2.0f, centre.y - height / 2.0f, width, height};
    quad.color = vertices[0].color;
    return quad;
}

} // namespace

SdlRendererBase::~SdlRendererBase() { Detach(); }

void SdlRendererBase::Attach(SDL_Renderer* renderer) {
    Detach();
    renderer_ = renderer;
    alive_ = std::make_shared<int>(0);
    software_ = false;
    if (renderer_) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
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
    if (!renderer_ || !texture.Handle() || clippedAway_ || draw.color.a <= 0.0f) return;
    Color tint = draw.color;
    SDL_Texture* handle = ForTint(texture, tint).Handle();
    if (!handle) return;
    const SDL_Color c = ToSdl(tint);
    SDL_SetTextureColorMod(handle, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(handle, c.a);
    SDL_FRect destination{draw.destination.x, draw.destination.y, draw.destination.width, draw.destination.height};
    SDL_Rect source{0, 0, texture.Width(), texture.Height()};
    if (draw.source) {
        source = {static_cast<int>(std::lround(draw.source->x)), static_cast<int>(std::lround(draw.source->y)),
                  static_cast<int>(std::lround(draw.source->width)), static_cast<int>(std::lround(draw.source->height))};
    }
    // A picture made for the size it is drawn at (text, rasterized art) lands on whole
    // pixels at its own size: crisp, and copied instead of resampled.
    if (draw.rotation == 0.0f && std::fabs(destination.w - static_cast<float>(source.w)) < 1.0f &&
        std::fabs(destination.h - static_cast<float>(source.h)) < 1.0f) {
        destination.x = std::round(destination.x + (destination.w - static_cast<float>(source.w)) / 2.0f);
        destination.y = std::round(destination.y + (destination.h - static_cast<float>(source.h)) / 2.0f);
        destination.w = static_cast<float>(source.w);
        destination.h = static_cast<float>(source.h);
    }
    const Vector2 pivot = draw.pivot.value_or(Vector2{draw.destination.width / 2, draw.destination.height / 2});
    const SDL_FPoint center{pivot.x, pivot.y};
    if (draw.rotation == 0.0f && draw.flip == Flip::None) {
        SDL_RenderCopyF(renderer_, handle, &source, &destination);
        return;
    }
    SDL_RenderCopyExF(renderer_, handle, &source, &destination, draw.rotation, &center,
                      static_cast<SDL_RendererFlip>(static_cast<int>(draw.flip)));
}

void SdlRendererBase::FillRect(const Rect& rect, Color color) {
    if (!renderer_ || clippedAway_ || color.a <= 0.0f) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    const SDL_FRect r{rect.x, rect.y, rect.width, rect.height};
    // Opaque fills need no blending (much faster in software).
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &r);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRendererBase::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!renderer_ || clippedAway_ || vertices.empty()) return;
    // Upright rectangles (most of a user interface) go through the rectangle paths, which
    // the software renderer fills many times faster than triangles.
    if (const auto quad = AsRectQuad(vertices, indices)) {
        if (!texture || !texture->Handle()) {
            if (!texture) FillRect(quad->destination, quad->color);
            return;
        }
        if (quad->uv.width <= 0.0f || quad->uv.height <= 0.0f) return;
        TextureDraw draw;
        draw.destination = quad->destination;
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        const bool whole = quad->uv.x <= 0.0f && quad->uv.y <= 0.0f && quad->uv.width >= 1.0f && quad->uv.height >= 1.0f;
        if (!whole) draw.source = Rect{quad->uv.x * w, quad->uv.y * h, quad->uv.width * w, quad->uv.height * h};
        draw.color = quad->color;
        draw.flip = MakeFlip(quad->flipX, quad->flipY);
        DrawTexture(*texture, draw);
        return;
    }
    if (software_ && texture && texture->Handle() && texture->HasPixels()) {
        if (const auto turned = AsTurnedQuad(vertices, indices)) {
            DrawTurned(*texture, *turned);
            return;
        }
    }
    // One colour over a textured mesh: draw a tinted copy untinted (software renderers).
    const Texture* drawn = texture;
    std::optional<Color> uniform;
    if (texture && texture->Handle() &&
        std::all_of(vertices.begin(), vertices.end(), [&](const Vertex& v) { return v.color == vertices[0].color; })) {
        Color tint = vertices[0].color;
        drawn = &ForTint(*texture, tint);
        if (drawn != texture) uniform = tint;
    }
    std::vector<SDL_Vertex> converted(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        converted[i].position = {vertices[i].position.x, vertices[i].position.y};
        converted[i].color = ToSdl(uniform ? *uniform : vertices[i].color);
        converted[i].tex_coord = {vertices[i].uv.x, vertices[i].uv.y};
    }
    SDL_Texture* handle = drawn ? drawn->Handle() : nullptr;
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
    // ARGB8888 is what SDL's software blitters (and most GPUs) handle fastest.
    SDL_Texture* handle = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!handle) {
        Log::Warning(std::string("[Renderer]: cannot create a texture: ") + SDL_GetError());
        return std::make_shared<Texture>(nullptr, image.width, image.height, std::weak_ptr<void>{});
    }
    std::vector<std::uint8_t> argb(image.pixels.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_UpdateTexture(handle, nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(handle, options.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    auto texture = std::make_shared<Texture>(handle, image.width, image.height, std::weak_ptr<void>(alive_));
    if (software_) texture->KeepPixels(image, options.smooth);
    return texture;
}

// A turned picture in software: its turned pixels are made once (for this angle, size
// and tint) and then copied upright, which is far cheaper than texturing triangles.
void SdlRendererBase::DrawTurned(const Texture& texture, const TurnedQuad& quad) {
    const SDL_Color c = ToSdl(quad.color);
    if (c.a == 0) return;
    const float w = quad.destination.width, h = quad.destination.height;
    const auto angleKey = static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(quad.degrees * 10.0f)) & 0xFFFF);
    const std::uint64_t key = (std::uint64_t{1} << 63) | (angleKey << 40) |
                              ((static_cast<std::uint64_t>(std::lround(w)) & 0x3FFF) << 26) |
                              ((static_cast<std::uint64_t>(std::lround(h)) & 0x3FFF) << 12) | (quad.flipY ? 1u << 11 : 0u) |
                              ((std::uint64_t{c.r} * 31 + c.g * 7 + c.b * 3 + c.a) & 0x7FF);
    const float radians = quad.degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const int outW = static_cast<int>(std::ceil(std::fabs(w * cs) + std::fabs(h * sn))) + 2;
    const int outH = static_cast<int>(std::ceil(std::fabs(w * sn) + std::fabs(h * cs))) + 2;
    const Texture* turned = texture.Derived(key, [&]() -> std::shared_ptr<Texture> {
        const RgbaImage& source = texture.Pixels();
        RgbaImage out(outW, outH);
        const auto sample = [&source](float x, float y, int channel) {
            x = std::clamp(x, 0.0f, static_cast<float>(source.width - 1));
            y = std::clamp(y, 0.0f, static_cast<float>(source.height - 1));
            const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
            const int x1 = std::min(x0 + 1, source.width - 1), y1 = std::min(y0 + 1, source.height - 1);
            const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
            const auto at = [&](int px, int py) {
                return static_cast<float>(source.pixels[(static_cast<std::size_t>(py) * source.width + px) * 4 + channel]);
            };
            return (at(x0, y0) * (1 - fx) + at(x1, y0) * fx) * (1 - fy) + (at(x0, y1) * (1 - fx) + at(x1, y1) * fx) * fy;
        };
        const float tint[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
        for (int y = 0; y < outH; ++y)
            for (int x = 0; x < outW; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - static_cast<float>(outW) / 2.0f;
                const float dy = static_cast<float>(y) + 0.5f - static_cast<float>(outH) / 2.0f;
                // Back into the picture's own (unturned) frame.
                const float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
                float u = lx / w + 0.5f, v = ly / h + 0.5f;
                if (u < 0.0f || u > 1.0f || v < 0.0f || v > 1.0f) continue;
                if (quad.flipY) v = 1.0f - v;
                const float sx = u * static_cast<float>(source.width) - 0.5f, sy = v * static_cast<float>(source.height) - 0.5f;
                std::uint8_t* p = &out.pixels[(static_cast<std::size_t>(y) * outW + x) * 4];
                for (int ch = 0; ch < 4; ++ch)
                    p[ch] = static_cast<std::uint8_t>(std::clamp(std::lround(sample(sx, sy, ch) * tint[ch]), 0L, 255L));
            }
        auto copy = CreateTexture(out, TextureOptions{texture.Smooth()});
        if (copy) copy->KeepPixels(RgbaImage{}, texture.Smooth());
        return copy;
    });
    if (!turned || !turned->Handle()) return;
    const float cx = quad.destination.x + w / 2.0f, cy = quad.destination.y + h / 2.0f;
    TextureDraw draw;
    draw.destination = {std::round(cx - static_cast<float>(outW) / 2.0f), std::round(cy - static_cast<float>(outH) / 2.0f),
                        static_cast<float>(outW), static_cast<float>(outH)};
    DrawTexture(*turned, draw);
}

const Texture& SdlRendererBase::ForTint(const Texture& texture, Color& tint) {
    if (!software_ || !texture.HasPixels()) return texture;
    const SDL_Color c = ToSdl(tint);
    if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) return texture;
    const std::uint32_t key = (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
    const Texture* tinted = texture.Derived(key, [&]() -> std::shared_ptr<Texture> {
        RgbaImage pixels = texture.Pixels();
        for (std::size_t i = 0; i + 3 < pixels.pixels.size(); i += 4) {
            pixels.pixels[i] = static_cast<std::uint8_t>((pixels.pixels[i] * c.r + 127) / 255);
            pixels.pixels[i + 1] = static_cast<std::uint8_t>((pixels.pixels[i + 1] * c.g + 127) / 255);
            pixels.pixels[i + 2] = static_cast<std::uint8_t>((pixels.pixels[i + 2] * c.b + 127) / 255);
            pixels.pixels[i + 3] = static_cast<std::uint8_t>((pixels.pixels[i + 3] * c.a + 127) / 255);
        }
        auto copy = CreateTexture(pixels, TextureOptions{texture.Smooth()});
        // The copy needs no pixels of its own: it is never tinted again.
        if (copy) copy->KeepPixels(RgbaImage{}, texture.Smooth());
        return copy;
    });
    if (!tinted || !tinted->Handle()) return texture;
    tint = Color::White();
    return *tinted;
}

} // namespace Engine
