#pragma once
// SVG to pixels with librsvg and cairo, for the rasterizer program only: the game itself
// never loads these libraries (see Engine/Render/SvgRasterizer.h). Cairo hands back
// premultiplied ARGB; the words returned here have straight alpha, converted once,
// because SDL's software renderer has no premultiplied blend mode.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine::RsvgRenderer {

// The picture drawn into width x height straight-alpha ARGB8888 words, one row after
// another (the SVG's own aspect rules apply). nullopt with *error set when the file is
// missing or not a readable SVG.
[[nodiscard]] std::optional<std::vector<std::uint32_t>> Render(const std::string& path, int width, int height,
                                                               std::string* error = nullptr);

// The size the SVG declares (width/height, else its viewBox). nullopt with *error set
// when unreadable; nullopt with *error empty when it declares none.
[[nodiscard]] std::optional<std::pair<float, float>> DeclaredSize(const std::string& path, std::string* error = nullptr);

} // namespace Engine::RsvgRenderer
