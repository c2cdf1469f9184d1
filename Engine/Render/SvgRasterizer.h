#pragma once
// SVG to pixels. The drawing itself is librsvg's, in the rasterizer program (see
// RasterizerProcess), so that librsvg, cairo and what they pull in never load into the
// game; what it drew is kept in the disk cache (RasterCache) and read from there on the
// next run. The pixels have straight alpha: SDL's software renderer has no
// premultiplied blend mode.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Image.h"

namespace Engine {

class SvgRasterizer {
public:
    // The picture drawn into width x height pixels (the SVG's own aspect rules apply).
    // nullopt with *error set when the file is missing or not a readable SVG.
    [[nodiscard]] static std::optional<RgbaImage> Rasterize(const std::string& path, int width, int height,
                                                            std::string* error = nullptr);
    // The same picture as ARGB8888 words with straight alpha, one row after another: the
    // layout software textures keep, so a large picture is held once while it is made.
    [[nodiscard]] static std::optional<std::vector<std::uint32_t>> RasterizeArgb(const std::string& path, int width, int height,
                                                                                std::string* error = nullptr);
    // The size the SVG declares (width/height, else its viewBox); nullopt when unreadable
    // or when it declares none.
    [[nodiscard]] static std::optional<Vector2> NaturalSize(const std::string& path, std::string* error = nullptr);
    // The same, 0 x 0 when it declares none, so that a none can be kept.
    [[nodiscard]] static std::optional<Vector2> DeclaredSize(const std::string& path, std::string* error = nullptr);

    // What the disk cache alone has, without the rasterizer program: the picture's words
    // at width x height, whether they are there, the declared size (0 x 0: none).
    [[nodiscard]] static std::optional<std::vector<std::uint32_t>> CachedArgb(const std::string& path, int width, int height);
    [[nodiscard]] static bool IsCached(const std::string& path, int width, int height);
    [[nodiscard]] static std::optional<Vector2> CachedDeclaredSize(const std::string& path);
};

} // namespace Engine
