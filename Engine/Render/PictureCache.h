#pragma once
// Pictures as textures, made once per file and drawn size. SVG art is rasterized at the
// pixel size it is drawn, so it stays sharp at every window size; PNG files are loaded
// once at their own size. Sizes that are no longer drawn (a picture that grew in an
// animation passes through many) are let go past a bound on the pixels kept; what the
// frame being drawn uses is kept whatever the bound. A missing or broken picture shows a magenta and white
// checkerboard and is reported once per file, not once per frame.
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "Engine/Core/Math.h"
#include "Engine/Render/IRenderer.h"

namespace Engine {

class PictureCache {
public:
    // capacity bounds the number of textures kept, pixelCapacity their pixels (least
    // recently used go first).
    explicit PictureCache(IRenderer& renderer, std::size_t capacity = 512, std::size_t pixelCapacity = DefaultPixelCapacity);
    static constexpr std::size_t DefaultPixelCapacity = std::size_t{4} << 20;  // 16 MB of pixels

    // A new frame is drawn: what it uses is kept past the bound. A rasterizer program
    // that has drawn nothing for a while is let go here.
    void BeginFrame();

    // The picture for drawing at pixelSize (rounded to whole pixels, at least 1x1).
    // SVG files are rasterized at that size; other files ignore it.
    [[nodiscard]] std::shared_ptr<Texture> Get(const std::string& path, Vector2 pixelSize);
    // The picture at its natural size (an SVG's declared size).
    [[nodiscard]] std::shared_ptr<Texture> Get(const std::string& path);
    // The picture's own size in pixels; nullopt when it cannot be read.
    [[nodiscard]] std::optional<Vector2> NaturalSize(const std::string& path);

    // The pixels Get would make a texture of, placeholder included.
    [[nodiscard]] RgbaImage LoadPixels(const std::string& path, Vector2 pixelSize);

    // The frame being drawn (counted by BeginFrame).
    [[nodiscard]] std::uint64_t Frame() const { return frame_; }
    // Lets go of every picture not drawn since the given frame (a screen that is gone),
    // and hands the freed memory back; the pixels let go.
    std::size_t DropUnusedSince(std::uint64_t frame);
    // Freed pixels past this many bytes are handed back to the system at once.
    static constexpr std::size_t ReturnToSystemBytes = std::size_t{1} << 20;

    [[nodiscard]] std::size_t Count() const { return entries_.size(); }
    [[nodiscard]] std::size_t Pixels() const { return pixels_; }
    void Clear();

    // The checkerboard shown for a picture that cannot be read.
    [[nodiscard]] static RgbaImage Placeholder(int width, int height);
    static constexpr int DefaultPlaceholderSize = 64;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<Texture> texture;
        std::uint64_t usedInFrame = 0;
    };
    void Trim();

    [[nodiscard]] static bool IsSvg(const std::string& path);
    RgbaImage Failed(const std::string& path, const std::string& reason, int width, int height);
    std::shared_ptr<Texture> Lookup(const std::string& key);
    std::shared_ptr<Texture> Store(const std::string& key, std::shared_ptr<Texture> texture);

    IRenderer& renderer_;
    std::size_t capacity_;
    std::size_t pixelCapacity_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 0;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_set<std::string> failed_;  // files already reported
    std::unordered_map<std::string, std::optional<Vector2>> naturalSizes_;
};

} // namespace Engine
