/*
 * Answers size and pixel requests for SVG files by reading the whole file, looking it up in the
 * raster cache by its bytes, and handing the path to the rasterizer process when the cache has no
 * answer. A fresh answer is stored under the same bytes, so an edited file misses its old entries
 * while an identical copy at another path finds them. The functions with Cached in their name stop
 * after the lookup.
 */
#include "Engine/Render/SvgRasterizer.h"

#include <fstream>
#include <iterator>

#include "Engine/Render/RasterCache.h"
#include "Engine/Render/RasterizerProcess.h"

namespace Engine {

namespace {

// The file's bytes, the key of its cache entries; nullopt when it cannot be read (the
// rasterizer then says why).
std::optional<std::string> Content(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) return std::nullopt;
    return content;
}

} // namespace

std::optional<Vector2> SvgRasterizer::DeclaredSize(const std::string& path, std::string* error) {
    const auto content = Content(path);
    RasterCache& cache = RasterCache::Shared();
    // An unreadable file bypasses the cache here and at the store below, but the process is still
    // asked, since it reports the error.
    std::optional<Vector2> declared = content ? cache.LoadSize(*content) : std::nullopt;
    if (!declared) {
        declared = RasterizerProcess::Shared().DeclaredSize(path, error);
        if (!declared) return std::nullopt;
        // A 0 x 0 answer is stored too, so an SVG without a size need not be asked about again.
        if (content) cache.StoreSize(*content, *declared);
    }
    return declared;
}

std::optional<Vector2> SvgRasterizer::NaturalSize(const std::string& path, std::string* error) {
    // A size of 0 x 0 ends in nullopt with no message written here, so an untouched error does not
    // mean success.
    const auto declared = DeclaredSize(path, error);
    // 0 x 0: the SVG declares no size.
    if (!declared || declared->x <= 0 || declared->y <= 0) return std::nullopt;
    return declared;
}

std::optional<Vector2> SvgRasterizer::CachedDeclaredSize(const std::string& path) {
    const auto content = Content(path);
    if (!content) return std::nullopt;
    return RasterCache::Shared().LoadSize(*content);
}

std::optional<std::vector<std::uint32_t>> SvgRasterizer::CachedArgb(const std::string& path, int width, int height) {
    const auto content = Content(path);
    if (!content) return std::nullopt;
    return RasterCache::Shared().LoadPixels(*content, width, height);
}

bool SvgRasterizer::IsCached(const std::string& path, int width, int height) {
    const auto content = Content(path);
    return content && RasterCache::Shared().HasPixels(*content, width, height);
}

std::optional<std::vector<std::uint32_t>> SvgRasterizer::RasterizeArgb(const std::string& path, int width, int height,
                                                                       std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "empty size";
        return std::nullopt;
    }
    const auto content = Content(path);
    RasterCache& cache = RasterCache::Shared();
    if (content) {
        // A hit returns before the process is involved and leaves *error as it was.
        if (auto cached = cache.LoadPixels(*content, width, height)) return cached;
    }
    auto argb = RasterizerProcess::Shared().Rasterize(path, width, height, error);
    if (argb && content) cache.StorePixels(*content, width, height, *argb);
    return argb;
}

std::optional<RgbaImage> SvgRasterizer::Rasterize(const std::string& path, int width, int height, std::string* error) {
    auto argb = RasterizeArgb(path, width, height, error);
    // Only a bare pointer is passed on, so argb must hold width * height words.
    if (!argb) return std::nullopt;
    // Fully transparent pixels stay (0, 0, 0, 0), as cairo leaves them.
    return RgbaImage::FromArgb(argb->data(), width, height);
}

} // namespace Engine
