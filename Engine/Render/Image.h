#pragma once
// A CPU picture in 8-bit RGBA with straight (not premultiplied) alpha, rows top to
// bottom without padding. Pictures, text and screenshots pass through it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    RgbaImage() = default;
    RgbaImage(int w, int h, Rgba8 fill = {});
    // The image of w * h straight-alpha 0xAARRGGBB words (cairo's and SDL's ARGB8888 order).
    [[nodiscard]] static RgbaImage FromArgb(const std::uint32_t* argb, int w, int h);

    [[nodiscard]] bool Empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 colour);
    // Draws source over this image at (x, y) with straight-alpha "over" blending,
    // multiplying the source alpha by opacity; parts outside are clipped.
    void BlendOver(const RgbaImage& source, int x, int y, float opacity = 1.0f);
};

// Writes the image as a PNG file (SDL2_image); false with a logged warning on failure.
bool SavePng(const RgbaImage& image, const std::string& path);
// Reads any picture SDL2_image knows (PNG above all); nullopt when it cannot.
[[nodiscard]] std::optional<RgbaImage> LoadImageFile(const std::string& path, std::string* error = nullptr);

} // namespace Engine
