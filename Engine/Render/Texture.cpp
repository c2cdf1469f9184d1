/*
 * Holds a picture as an SDL texture, as CPU pixels or as both, with the copies derived from it.
 * Handle() makes the SDL texture on first use through the function given to MakeHandleOnDemand.
 * The list of derived copies runs from least to most recently used: Derived moves a hit to the
 * end, KeepDerived appends there and trims from the front.
 */
#include "Engine/Render/Texture.h"

#include <SDL.h>

namespace Engine {

Texture::Texture(SDL_Texture* handle, int width, int height, std::weak_ptr<void> rendererAlive)
    : handle_(handle), width_(width), height_(height), rendererAlive_(std::move(rendererAlive)) {}

Texture::~Texture() {
    if (handle_ && !rendererAlive_.expired()) SDL_DestroyTexture(handle_);
}

void Texture::MakeHandleOnDemand(std::function<SDL_Texture*(const Texture&)> make) { makeHandle_ = std::move(make); }

SDL_Texture* Texture::Handle() const {
    if (rendererAlive_.expired()) return nullptr;
    if (!handle_ && makeHandle_) {
        handle_ = makeHandle_(*this);
        // Dropped even when it returned null, so a failed attempt is not repeated and IsDrawable
        // turns false.
        makeHandle_ = nullptr;
    }
    return handle_;
}

void Texture::KeepOnlySdlTexture() {
    // Comes first because making the handle may need the pixels released below.
    if (!Handle()) return;
    pixels_ = RgbaImage{};
    std::vector<std::uint32_t>().swap(argb_);
    std::vector<std::pair<int, int>>().swap(visibleColumns_);
}

void Texture::KeepPixels(RgbaImage pixels, bool smooth) {
    pixels_ = std::move(pixels);
    smooth_ = smooth;
}

void Texture::KeepArgb(std::vector<std::uint32_t> argb, bool smooth) {
    argb_ = std::move(argb);
    smooth_ = smooth;
    visibleColumns_.clear();
    if (argb_.size() != static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {
        argb_.clear();
        return;
    }
    visibleColumns_.reserve(static_cast<std::size_t>(height_));
    for (int y = 0; y < height_; ++y) {
        const std::uint32_t* row = argb_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        // Alphas 0, 0, 255, 128, 0 give (2, 4); a fully transparent row gives the empty range
        // (width, width).
        int first = 0, end = width_;
        while (first < end && (row[first] >> 24) == 0) ++first;
        while (end > first && (row[end - 1] >> 24) == 0) --end;
        visibleColumns_.emplace_back(first, end);
    }
}

const Texture* Texture::KeepDerived(std::uint64_t key, std::shared_ptr<Texture> made) const {
    derived_.emplace_back(key, std::move(made));
    std::size_t held = 0;
    for (const auto& [k, copy] : derived_) held += copy->PixelCount();
    // Least recently used first; a copy let go is made again, the same, if drawn again.
    std::size_t gone = 0;
    // A 100 x 100 texture has a bound of 65536, as 4 x 10000 is less. The newest copy stays even
    // when larger, since its pointer is returned.
    while (derived_.size() - gone > 1 && (derived_.size() - gone > MaxDerived || held > DerivedBound())) {
        held -= derived_[gone].second->PixelCount();
        ++gone;
    }
    derived_.erase(derived_.begin(), derived_.begin() + static_cast<std::ptrdiff_t>(gone));
    return derived_.back().second.get();
}

std::size_t Texture::DerivedPixels() const {
    std::size_t held = 0;
    for (const auto& [key, copy] : derived_) {
        if (!copy) continue;
        const Texture& t = *copy;
        if (!t.argb_.empty()) held += t.argb_.size();
        if (!t.pixels_.Empty()) held += static_cast<std::size_t>(t.pixels_.width) * static_cast<std::size_t>(t.pixels_.height);
        // A 10 x 10 copy with both ARGB words and an SDL texture counts 200.
        if (t.handle_) held += t.PixelCount();
        held += t.DerivedPixels();
    }
    return held;
}

RgbaImage Texture::Pixels() const {
    if (!pixels_.Empty() || argb_.empty()) return pixels_;
    return RgbaImage::FromArgb(argb_.data(), width_, height_);
}

} // namespace Engine
