/*
 * Builds, edits and blends pictures held as packed RGBA bytes, and moves them to and from files
 * through SDL2_image. A pixel starts at byte (y * width + x) * 4, a layout that the conversion,
 * the pixel access and both file functions share, so pixels has to keep width * height * 4 bytes.
 * Blending goes through the bounds-checked accessors. The file functions first get the library
 * opened on demand; on failure, saving logs a warning while loading fills the caller's error
 * string.
 */
#include "Engine/Render/Image.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Render/ImageLibrary.h"

namespace Engine {

// Shifting takes the channels out by value, so the machine's byte order does not matter:
// 0x80FF4000 becomes the bytes 255, 64, 0, 128. argb must hold w * h words; a negative side counts
// as 0 and nothing is read.
RgbaImage RgbaImage::FromArgb(const std::uint32_t* argb, int w, int h) {
    RgbaImage image(w, h);
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = argb[i];
        image.pixels[i * 4] = static_cast<std::uint8_t>(p >> 16);
        image.pixels[i * 4 + 1] = static_cast<std::uint8_t>(p >> 8);
        image.pixels[i * 4 + 2] = static_cast<std::uint8_t>(p);
        image.pixels[i * 4 + 3] = static_cast<std::uint8_t>(p >> 24);
    }
    return image;
}

// Negative sides become 0, which leaves pixels empty. The sides are widened before they are
// multiplied, so the product is not computed in int.
RgbaImage::RgbaImage(int w, int h, Rgba8 fill) : width(std::max(w, 0)), height(std::max(h, 0)) {
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

// Outside the picture this gives transparent black, while Set ignores the write.
Rgba8 RgbaImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

void RgbaImage::Set(int x, int y, Rgba8 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    pixels[i] = c.r;
    pixels[i + 1] = c.g;
    pixels[i + 2] = c.b;
    pixels[i + 3] = c.a;
}

void RgbaImage::BlendOver(const RgbaImage& source, int ox, int oy, float opacity) {
    opacity = std::clamp(opacity, 0.0f, 1.0f);
    // The overlap of both pictures, in this image's coordinates; when they do not meet, a start is
    // not below its end and nothing is drawn.
    const int x0 = std::max(0, ox);
    const int y0 = std::max(0, oy);
    const int x1 = std::min(width, ox + source.width);
    const int y1 = std::min(height, oy + source.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba8 s = source.At(x - ox, y - oy);
            const float sa = s.a / 255.0f * opacity;
            // Skipping a transparent source also keeps oa above zero for the division below.
            if (sa <= 0.0f) continue;
            const Rgba8 d = At(x, y);
            const float da = d.a / 255.0f;
            const float oa = sa + da * (1.0f - sa);
            const auto channel = [&](std::uint8_t sc, std::uint8_t dc) {
                // Each colour is weighted by its alpha, then divided by oa to make it straight
                // again. White at alpha 128 over opaque black has sa 0.502 and oa 1, which gives
                // 128.
                const float value = (sc * sa + dc * da * (1.0f - sa)) / oa;
                return static_cast<std::uint8_t>(std::clamp(value + 0.5f, 0.0f, 255.0f));
            };
            Set(x, y, {channel(s.r, d.r), channel(s.g, d.g), channel(s.b, d.b),
                       static_cast<std::uint8_t>(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f))});
        }
    }
}

bool SavePng(const RgbaImage& image, const std::string& path) {
    if (image.Empty()) {
        Log::Warning("[Image]: cannot save an empty picture to '" + path + "'");
        return false;
    }
    std::string missing;
    const ImageLibrary* library = ImageLibrary::Get(&missing);
    if (!library) {
        Log::Warning("[Image]: cannot save '" + path + "': " + missing);
        return false;
    }
    // SDL only reads the pixels here; the const_cast does not lead to a write.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Warning("[Image]: cannot save '" + path + "': " + SDL_GetError());
        return false;
    }
    const bool saved = library->savePng(surface, path.c_str()) == 0;
    if (!saved) Log::Warning("[Image]: cannot save '" + path + "': " + IMG_GetError());
    // Frees only the surface: the pixels were lent by image and stay its own.
    SDL_FreeSurface(surface);
    return saved;
}

std::optional<RgbaImage> LoadImageFile(const std::string& path, std::string* error) {
    std::string missing;
    const ImageLibrary* library = ImageLibrary::Get(&missing);
    if (!library) {
        if (error) *error = missing;
        return std::nullopt;
    }
    SDL_Surface* loaded = library->load(path.c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    RgbaImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because SDL may pad its rows: pitch can exceed w * 4, while the image has
    // no padding.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace Engine
