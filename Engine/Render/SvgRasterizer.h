#pragma once
// SVG to pixels with librsvg. Cairo hands back premultiplied ARGB; the result here is
// straight RGBA, converted once on the CPU, because SDL's software renderer has no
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
    // layout software textures keep, drawn in place, so a large picture is held once
    // while it is made instead of three times.
    [[nodiscard]] static std::optional<std::vector<std::uint32_t>> RasterizeArgb(const std::string& path, int width, int height,
                                                                                std::string* error = nullptr);
    // The size the SVG declares (width/height, else its viewBox); nullopt when unreadable
    // or when it declares none.
    [[nodiscard]] static std::optional<Vector2> NaturalSize(const std::string& path, std::string* error = nullptr);
};

} // namespace Engine
