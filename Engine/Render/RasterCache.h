#pragma once
// Rasterized pictures kept on disk between runs, so that a second start reads the
// pixels it drew last time instead of starting the rasterizer. An entry is keyed by a
// hash of the SVG's content (not its path: a changed picture is a new entry) and the
// pixel size; the folder is named after the librsvg the pixels came from, so that
// another librsvg draws them anew.
//
// The folder is the player's alone, and nothing in it is trusted further than it is
// checked: its folders are made 0700 and its files 0600 whatever the umask; a folder
// that is not a folder of the player's, or that others may write in, is not used at
// all (one warning; pictures are then drawn each run). Every file is opened relative to
// the folder without following links, and read only when it is a regular file of the
// player's; entries are written to a new temporary file beside them and renamed, so a
// reader (or a second game at once) never sees half a picture. Each entry carries its
// sizes and a checksum of its header and of its payload, bound to its name: an entry
// that does not match (damaged, cut, moved under another name) is a miss and is drawn
// again. Pixels are stored compressed (zstd): a drawn landscape is mostly flat colour.
// The trim goes through the folder's descriptor, never follows a link and removes only
// files with names this cache makes. Safe to use from several threads at once.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

class RasterCache {
public:
    // An empty folder keeps nothing (every lookup misses, every store is dropped). The
    // last ownLevels parts of the folder's path are the cache's own: made when missing,
    // and checked (a folder of the player's, 0700) before use; the parts above it are
    // the player's (such as ~/.cache) and may be links.
    explicit RasterCache(std::filesystem::path folder, std::uintmax_t byteCapacity = DefaultByteCapacity, int ownLevels = 1);
    ~RasterCache();
    RasterCache(const RasterCache&) = delete;
    RasterCache& operator=(const RasterCache&) = delete;

    // $XDG_CACHE_HOME (else ~/.cache) /hollowpine-tables/pictures/<librsvg version>;
    // empty when neither is known.
    [[nodiscard]] static std::filesystem::path DefaultFolder();
    // The cache the picture loading shares, in DefaultFolder() as it was at first use
    // (its three last parts are the game's own).
    static RasterCache& Shared();
    static constexpr std::uintmax_t DefaultByteCapacity = std::uintmax_t{256} << 20;
    // Pictures larger than this on a side are neither kept nor read.
    static constexpr int MaxSide = 16384;

    [[nodiscard]] const std::filesystem::path& Folder() const { return folder_; }
    // Whether the folder is in use: false when there is none, or when it is not safe.
    [[nodiscard]] bool Usable() const;

    // The words stored for this SVG content at width x height.
    [[nodiscard]] std::optional<std::vector<std::uint32_t>> LoadPixels(std::string_view svg, int width, int height) const;
    // Whether an entry for this content and size is there and whole (its header checks;
    // its pixels are checked when they are read).
    [[nodiscard]] bool HasPixels(std::string_view svg, int width, int height) const;
    void StorePixels(std::string_view svg, int width, int height, const std::vector<std::uint32_t>& argb);

    // The declared size stored for this SVG content (0 x 0: it declares none); nullopt
    // when none is stored.
    [[nodiscard]] std::optional<Vector2> LoadSize(std::string_view svg) const;
    void StoreSize(std::string_view svg, Vector2 size);

    // The name of an entry: the content's hash and length, then the size.
    [[nodiscard]] static std::string EntryName(std::string_view svg, std::string_view what);
    // The name of the entry of the pixels of this content at width x height.
    [[nodiscard]] static std::string PixelsEntryName(std::string_view svg, int width, int height);
    // Whether a file name is one this cache makes (an entry, or one on its way).
    [[nodiscard]] static bool IsOwnName(std::string_view name);
    // The name of the count-th temporary file this cache makes for an entry (0, 1, ...).
    [[nodiscard]] static std::string TemporaryName(const std::string& entry, unsigned count);

private:
    // The folder's descriptor, opened (and made, and checked) at first use; -1 when
    // it cannot be used.
    int Directory() const;
    int OpenDirectory() const;
    void Refuse(const std::string& why) const;
    // The entry of this header and payload, complete or not at all; pixels are
    // compressed on the way.
    bool Write(const std::string& name, std::uint32_t kind, std::uint32_t width, std::uint32_t height,
               std::string_view payload, bool compress);
    // Past the byte capacity the oldest entries go, checked once per run at the first store.
    void TrimOnce(int directory);

    std::filesystem::path folder_;
    std::uintmax_t byteCapacity_;
    int ownLevels_;
    mutable std::mutex mutex_;
    mutable bool opened_ = false;
    mutable int directory_ = -1;
    mutable bool warned_ = false;
    bool trimmed_ = false;
    std::atomic<unsigned> temporaries_{0};  // numbers the temporary files
};

} // namespace Engine
