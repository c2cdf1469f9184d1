#pragma once
// A picture on the renderer's side. Created only by a renderer (IRenderer::CreateTexture)
// and freed when the last holder lets go; a texture that outlives its renderer is simply
// forgotten (SDL freed it with the renderer), never freed twice.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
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
    [[nodiscard]] std::size_t PixelCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }
    // Whether the renderer that made it can draw it (false once that renderer is gone,
    // and for a renderer that draws nothing).
    [[nodiscard]] bool IsDrawable() const { return !rendererAlive_.expired() && (handle_ || makeHandle_); }
    // The SDL texture (made now when it is made on demand), or null when not drawable.
    [[nodiscard]] SDL_Texture* Handle() const;
    // For renderers that copy most textures themselves: the SDL texture is made the
    // first time SDL has to draw this one, so that most pictures are held once.
    void MakeHandleOnDemand(std::function<SDL_Texture*(const Texture&)> make);

    // Software renderers only: the straight-alpha pixels, kept so that tinted copies can be
    // made (a software blit with a colour tint is many times slower than a plain one).
    void KeepPixels(RgbaImage pixels, bool smooth);
    // Software renderers with a surface of their own: the pixels as that surface stores
    // them (ARGB8888, one row after another), for the copies done without SDL; the
    // straight-alpha pixels are made from them when a copy needs them. With them, for
    // each row the columns from its first to past its last pixel that is not fully
    // transparent (a copy leaves the target alone elsewhere).
    void KeepArgb(std::vector<std::uint32_t> argb, bool smooth);
    // For a copy that only SDL draws (a tinted copy): its SDL texture is made now and the
    // pixels it was made from are let go. Nothing changes when no SDL texture can be made.
    void KeepOnlySdlTexture();
    [[nodiscard]] bool HasPixels() const { return !pixels_.Empty() || !argb_.empty(); }
    // The straight-alpha pixels, from whichever of the two is kept; empty without.
    [[nodiscard]] RgbaImage Pixels() const;
    [[nodiscard]] bool Smooth() const { return smooth_; }
    [[nodiscard]] const std::vector<std::uint32_t>& Argb() const { return argb_; }
    [[nodiscard]] const std::vector<std::pair<int, int>>& VisibleColumns() const { return visibleColumns_; }
    // A copy made from this texture (tinted, turned) under a key, made by make when not
    // kept yet. The copies used most recently are kept, up to MaxDerived of them and
    // DerivedBound() pixels (the newest whatever its size), and go with this texture: a
    // picture fading in is tinted anew every frame, and each of those copies is drawn once.
    template <class Make>
    [[nodiscard]] const Texture* Derived(std::uint64_t key, Make&& make) const {
        for (auto it = derived_.begin(); it != derived_.end(); ++it) {
            if (it->first != key) continue;
            const Texture* found = it->second.get();
            std::rotate(it, it + 1, derived_.end());
            return found;
        }
        auto made = make();
        if (!made) return nullptr;
        return KeepDerived(key, std::move(made));
    }
    static constexpr std::size_t MaxDerived = 256;
    // The pixels this texture's own copies may hold together: four times its own, and a
    // small picture's always a good many (tinted in the colours of a whole screen).
    [[nodiscard]] std::size_t DerivedBound() const { return std::max(4 * PixelCount(), MinDerivedBound); }
    static constexpr std::size_t MinDerivedBound = std::size_t{1} << 16;
    // The pixels the copies made from it hold, CPU words and SDL textures each counted
    // (with their own copies'): a cache that bounds its pictures counts these too, as a
    // picture drawn turned at many sizes keeps a framed copy of each.
    [[nodiscard]] std::size_t DerivedPixels() const;

private:
    const Texture* KeepDerived(std::uint64_t key, std::shared_ptr<Texture> made) const;

    RgbaImage pixels_;
    std::vector<std::uint32_t> argb_;
    std::vector<std::pair<int, int>> visibleColumns_;
    bool smooth_ = true;
    mutable std::vector<std::pair<std::uint64_t, std::shared_ptr<Texture>>> derived_;
    mutable SDL_Texture* handle_;
    mutable std::function<SDL_Texture*(const Texture&)> makeHandle_;
    int width_;
    int height_;
    std::weak_ptr<void> rendererAlive_;
};

} // namespace Engine
