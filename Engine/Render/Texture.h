#pragma once
// A picture on the renderer's side. Created only by a renderer (IRenderer::CreateTexture)
// and freed when the last holder lets go; a texture that outlives its renderer is simply
// forgotten (SDL freed it with the renderer), never freed twice.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Engine/Render/Image.h"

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

    // Software renderers only: the straight-alpha pixels, kept so that tinted copies can be
    // made (a software blit with a colour tint is many times slower than a plain one).
    void KeepPixels(RgbaImage pixels, bool smooth);
    [[nodiscard]] bool HasPixels() const { return !pixels_.Empty(); }
    [[nodiscard]] const RgbaImage& Pixels() const { return pixels_; }
    [[nodiscard]] bool Smooth() const { return smooth_; }
    // Software renderers with a surface of their own: the pixels as that surface stores
    // them (ARGB8888, one row after another), for the plain copies done without SDL.
    // With them, for each row the columns from its first to past its last pixel that is
    // not fully transparent (a copy leaves the target alone elsewhere).
    void KeepArgb(std::vector<std::uint32_t> argb);
    [[nodiscard]] const std::vector<std::uint32_t>& Argb() const { return argb_; }
    [[nodiscard]] const std::vector<std::pair<int, int>>& VisibleColumns() const { return visibleColumns_; }
    // A copy made from this texture (tinted, turned) under a key, made by make when not
    // kept yet; the most recent copies are kept.
    template <class Make>
    [[nodiscard]] const Texture* Derived(std::uint64_t key, Make&& make) const {
        for (const auto& [k, copy] : derived_)
            if (k == key) return copy.get();
        auto made = make();
        if (!made) return nullptr;
        if (derived_.size() >= MaxDerived) derived_.erase(derived_.begin());
        derived_.emplace_back(key, std::move(made));
        return derived_.back().second.get();
    }
    static constexpr std::size_t MaxDerived = 256;

private:
    RgbaImage pixels_;
    std::vector<std::uint32_t> argb_;
    std::vector<std::pair<int, int>> visibleColumns_;
    bool smooth_ = true;
    mutable std::vector<std::pair<std::uint64_t, std::shared_ptr<Texture>>> derived_;
    SDL_Texture* handle_;
    int width_;
    int height_;
    std::weak_ptr<void> rendererAlive_;
};

} // namespace Engine
