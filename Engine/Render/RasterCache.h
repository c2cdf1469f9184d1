#pragma once
// Rasterized pictures kept on disk between runs, so that a second start reads the
// pixels it drew last time instead of starting the rasterizer. An entry is keyed by a
// hash of the SVG's content (not its path: a changed picture is a new entry) and the
// pixel size; the folder is named after the librsvg the pixels came from, so that
// another librsvg draws them anew. Entries are written to a temporary file and renamed,
// so a reader (or a second game at once) never sees half a picture; one that is
// unreadable or of the wrong size counts as missing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class RasterCache {
public:
    // An empty folder keeps nothing (every lookup misses, every store is dropped).
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t byteCapacity = DefaultByteCapacity);
    // $XDG_CACHE_HOME (else ~/.cache) /hollowpine-tables/pictures/<librsvg version>;
    // empty when neither is known.
    [[nodiscard]] static std::filesystem::path DefaultFolder();
    // The cache the picture loading shares, in DefaultFolder() as it was at first use.
    static RasterCache& Shared();
    static constexpr std::uintmax_t DefaultByteCapacity = std::uintmax_t{256} << 20;

    [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }

    // The words stored for this SVG content at width x height.
    [[nodiscard]] std::optional<std::vector<std::uint32_t>> LoadPixels(std::string_view svg, int width, int height) const;
    void StorePixels(std::string_view svg, int width, int height, const std::vector<std::uint32_t>& argb);

    // The declared size stored for this SVG content (0 x 0: it declares none); nullopt
    // when none is stored.
    [[nodiscard]] std::optional<Vector2> LoadSize(std::string_view svg) const;
    void StoreSize(std::string_view svg, Vector2 size);

    // The name of an entry: the content's hash and length, then the size.
    [[nodiscard]] static std::string EntryName(std::string_view svg, std::string_view what);

private:
    // The entry of head then body, complete or not at all.
    bool Write(const std::string& name, std::string_view head, std::string_view body);
    // Past the byte capacity the oldest entries go, checked once per run at the first store.
    void TrimOnce();

    std::filesystem::path folder_;
    std::uintmax_t byteCapacity_;
    bool trimmed_ = false;
    bool warned_ = false;
};

} // namespace Engine
