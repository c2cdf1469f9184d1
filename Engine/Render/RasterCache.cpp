/*
 * Keeps rasterized pictures and their declared sizes as files named by a hash of the SVG's
 * content. A load rebuilds the name, opens the file and treats a wrong header, a short file or
 * trailing bytes as a miss. A store goes through Write, which fills a temporary file and renames
 * it to the final name; the first one also trims the folder. An empty folder path turns both off.
 */
#include "Engine/Render/RasterCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// Compared whole, without a terminating zero, so a pixel entry that begins with other bytes is a
// miss.
constexpr std::array<char, 8> PixelsMagic = {'h', 'p', 'r', 'a', 's', 't', 'e', 'r'};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// FNV-1a, twice with different offsets: 128 bits, so two pictures never share an entry.
std::string ContentHash(std::string_view data) {
    std::uint64_t first = 0xcbf29ce484222325ull;
    std::uint64_t second = 0x84222325cbf29ce4ull;
    for (const char c : data) {
        first = (first ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        second = (second ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        // Both halves take the same bytes and multiplier; this extra mixing step makes the second
        // differ by more than its starting value.
        second ^= second >> 29;
    }
    char text[40];
    // Padding to 16 digits per half keeps the hash at 32 characters, which fit the buffer with
    // their terminator.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(first),
                  static_cast<unsigned long long>(second));
    return text;
}

} // namespace

RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t byteCapacity)
    : folder_(std::move(folder)), byteCapacity_(byteCapacity) {}

std::filesystem::path RasterCache::DefaultFolder() {
    std::filesystem::path base;
    // Only absolute paths count: a relative XDG_CACHE_HOME falls through to HOME, and with neither
    // the empty result turns the cache off.
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') base = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') base = std::filesystem::path(home) / ".cache";
    else return {};
#ifdef HP_RSVG_VERSION
    const std::string drawnBy = "librsvg-" HP_RSVG_VERSION;
#else
    const std::string drawnBy = "librsvg";
#endif
    return base / "hollowpine-tables" / "pictures" / drawnBy;
}

RasterCache& RasterCache::Shared() {
    static RasterCache cache(DefaultFolder());
    return cache;
}

std::string RasterCache::EntryName(std::string_view svg, std::string_view what) {
    // An SVG of 1234 bytes at 64 x 32 gives the 32 hash digits followed by "-1234-64x32.argb".
    return ContentHash(svg) + '-' + std::to_string(svg.size()) + '-' + std::string(what);
}

std::optional<std::vector<std::uint32_t>> RasterCache::LoadPixels(std::string_view svg, int width, int height) const {
    if (folder_.empty() || width <= 0 || height <= 0) return std::nullopt;
    const std::string name = EntryName(svg, std::to_string(width) + 'x' + std::to_string(height) + ".argb");
    FilePtr file(std::fopen((folder_ / name).c_str(), "rb"));
    if (!file) return std::nullopt;
    std::array<char, PixelsMagic.size()> magic{};
    std::uint32_t size[2] = {};
    // The checks run in file order, magic then size, so the pixel buffer is allocated only for a
    // header that matches the request.
    if (std::fread(magic.data(), 1, magic.size(), file.get()) != magic.size() || magic != PixelsMagic ||
        std::fread(size, sizeof size, 1, file.get()) != 1 || size[0] != static_cast<std::uint32_t>(width) ||
        size[1] != static_cast<std::uint32_t>(height)) {
        return std::nullopt;
    }
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (std::fread(argb.data(), sizeof(std::uint32_t), argb.size(), file.get()) != argb.size()) return std::nullopt;
    // Anything after the pixels is not an entry this code wrote.
    if (std::fgetc(file.get()) != EOF) return std::nullopt;
    return argb;
}

void RasterCache::StorePixels(std::string_view svg, int width, int height, const std::vector<std::uint32_t>& argb) {
    if (folder_.empty() || width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    // The header is 8 bytes of magic and two 4-byte sizes in the machine's byte order, so a 2 x 2
    // picture makes a file of 16 + 16 = 32 bytes.
    std::array<char, PixelsMagic.size() + 2 * sizeof(std::uint32_t)> header{};
    const std::uint32_t size[2] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    std::memcpy(header.data(), PixelsMagic.data(), PixelsMagic.size());
    std::memcpy(header.data() + PixelsMagic.size(), size, sizeof size);
    // Written from the words themselves: a copy would double a large picture's memory.
    Write(EntryName(svg, std::to_string(width) + 'x' + std::to_string(height) + ".argb"), {header.data(), header.size()},
          {reinterpret_cast<const char*>(argb.data()), argb.size() * sizeof(std::uint32_t)});
}

std::optional<Vector2> RasterCache::LoadSize(std::string_view svg) const {
    if (folder_.empty()) return std::nullopt;
    FilePtr file(std::fopen((folder_ / EntryName(svg, "size")).c_str(), "rb"));
    if (!file) return std::nullopt;
    char text[96] = {};
    // Reading one byte less than the zeroed buffer holds leaves a terminator for sscanf below.
    const std::size_t length = std::fread(text, 1, sizeof text - 1, file.get());
    const std::string_view content(text, length);
    // 0 x 0 is a stored answer (the SVG declares no size), unlike nullopt, which means nothing is
    // known yet.
    if (content == "none\n") return Vector2{0, 0};
    float width = 0;
    float height = 0;
    char end = 0;
    // The newline must be read as the third item, as proof of a whole line: "24 3" cut from "24
    // 32\n" gives two items and is refused.
    if (std::sscanf(text, "%f %f%c", &width, &height, &end) != 3 || end != '\n' || width <= 0 || height <= 0)
        return std::nullopt;
    return Vector2{width, height};
}

void RasterCache::StoreSize(std::string_view svg, Vector2 size) {
    char text[96];
    int length = 0;
    if (size.x > 0 && size.y > 0) {
        // Nine significant digits bring a float back unchanged when LoadSize reads it.
        length = std::snprintf(text, sizeof text, "%.9g %.9g\n", static_cast<double>(size.x), static_cast<double>(size.y));
    } else {
        length = std::snprintf(text, sizeof text, "none\n");
    }
    Write(EntryName(svg, "size"), {text, static_cast<std::size_t>(length)}, {});
}

bool RasterCache::Write(const std::string& name, std::string_view head, std::string_view body) {
    if (folder_.empty()) return false;
    // Runs before the new file exists, so the entry about to be written is not counted or removed.
    TrimOnce();
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    const std::filesystem::path target = folder_ / name;
    // The process id keeps two games storing the same picture from writing into one temporary
    // file.
    const std::filesystem::path temporary = folder_ / (name + ".part" + std::to_string(getpid()));
    bool written = false;
    if (FilePtr file{std::fopen(temporary.c_str(), "wb")}) {
        // An empty view may hold no pointer at all, which fwrite must not be given.
        const auto put = [&file](std::string_view part) {
            return part.empty() || std::fwrite(part.data(), 1, part.size(), file.get()) == part.size();
        };
        written = put(head) && put(body);
        // The flush comes first in the condition so that it runs in any case; a full disk may show
        // only here, when buffered bytes are written out. The file closes at the end of this
        // block, before the rename.
        written = std::fflush(file.get()) == 0 && written;
    }
    if (written) {
        std::filesystem::rename(temporary, target, error);
        written = !error;
    }
    if (!written) {
        // Also reached when the temporary file was never opened; the error code overload then
        // simply reports, without throwing.
        std::filesystem::remove(temporary, error);
        if (!warned_) {
            warned_ = true;
            Log::Warning("[RasterCache]: cannot keep pictures in '" + folder_.string() + "'; they are drawn anew each run");
        }
    }
    return written;
}

void RasterCache::TrimOnce() {
    if (trimmed_) return;
    trimmed_ = true;
    struct Found {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Found> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        std::error_code entryError;
        const std::uintmax_t size = entry.file_size(entryError);
        // An entry whose size cannot be read stays out of both the list and the total, so it is
        // never removed here.
        if (entryError) continue;
        entries.push_back({entry.path(), entry.last_write_time(entryError), size});
        total += size;
    }
    if (total <= byteCapacity_) return;
    // The oldest go until three quarters of the capacity are left, so that trimming is rare.
    std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    for (const Found& entry : entries) {
        // With the default capacity of 256 MB, removal stops once 192 MB or less are left.
        if (total <= byteCapacity_ / 4 * 3) break;
        // Only a removal that worked lowers the total; otherwise the loop goes on to the next
        // oldest entry.
        if (std::filesystem::remove(entry.path, error)) total -= entry.size;
    }
}

} // namespace Engine
