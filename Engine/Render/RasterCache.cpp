/*
 * Keeps drawn SVG pixels and declared sizes on disk between runs, one file per entry, named by a
 * hash of the SVG's text. Storing goes through Write, which fills a temporary file and renames it
 * into place; loading goes through ReadEntry, which checks the file and its header, after which
 * the loader checks the payload. Whatever does not fit is a miss, and the caller draws the picture
 * again. Both sides work relative to one folder descriptor, which Directory opens and checks at
 * first use and the destructor closes. The first write also trims the folder to its capacity.
 */
#include "Engine/Render/RasterCache.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

constexpr std::array<char, 8> Magic = {'h', 'p', 'r', 'a', 's', 't', 'e', 'r'};
// An entry with another number is a miss, so a change to the header or payload layout needs a new
// one here.
constexpr std::uint32_t Format = 2;
// The kind is written in the header and compared on loading, so a size is never read as pixels.
constexpr std::uint32_t PixelsKind = 1;
constexpr std::uint32_t SizeKind = 2;
constexpr const char* PixelsSuffix = ".pixels";
// Nothing here writes this suffix; it is known so that TrimOnce can recognise such files and
// remove them.
constexpr const char* LegacyPixelsSuffix = ".argb";
// Fast enough for the rasterizer's thread, and a landscape still shrinks a hundredfold.
constexpr int CompressionLevel = 3;
// A temporary file this old was left by a run that stopped while writing it.
constexpr auto StaleTemporaryAge = std::chrono::minutes(10);
// Declared sizes past this are not a picture of this game's.
constexpr float MaxDeclaredSide = 100000.0f;

// magic, format, kind, width, height, raw bytes, stored bytes, name hash, payload
// checksum, header checksum: 64 bytes, in the machine's own byte order (a cache is
// never moved to another machine; one that is just misses).
struct Header {
    std::uint32_t kind = 0;
    // Both sides are 0 in a size entry, whose numbers are in the payload.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Length of the payload before compression; storedBytes is its length in the file. They are
    // equal for a size, which is kept uncompressed.
    std::uint64_t rawBytes = 0;
    std::uint64_t storedBytes = 0;
    // Ties the content to the file's name: an entry copied or renamed to another name no longer
    // matches.
    std::uint64_t nameHash = 0;
    // Taken over the uncompressed payload, so it can be compared only after decompression.
    std::uint64_t payloadCheck = 0;
};
// 8 bytes of magic, four fields of 4 bytes and five of 8 make 64. Encode and Decode do not check
// this bound, so a further field needs a larger number.
constexpr std::size_t HeaderBytes = 64;

// bits must lie between 1 and 63, as a shift by 64 is undefined.
std::uint64_t Rotate(std::uint64_t value, int bits) { return (value << bits) | (value >> (64 - bits)); }

// Multiplying by an odd number and rotating can both be undone, so two different words never mix
// to the same value.
std::uint64_t MixWord(std::uint64_t word) {
    word *= 0x87c37b91114253d5ull;
    word = Rotate(word, 31);
    return word * 0x4cf5ad432745937full;
}

// A multiplication carries changes only towards the high bits; the shifts between bring them back
// down, so that every part of the result depends on the whole input.
std::uint64_t Finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

// A 64-bit checksum in four lanes, so that the pixels of a 4K background are summed in
// a few milliseconds. It finds damage and mix-ups, not forgeries: what could forge an
// entry could as well write the player's files.
std::uint64_t Checksum(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Each lane starts from a different value, so that equal words in different lanes leave
    // different traces.
    std::uint64_t lanes[4] = {seed ^ 0x9e3779b97f4a7c15ull, seed + 0x632be59bd9b4e019ull, Rotate(seed, 17), ~seed};
    std::size_t at = 0;
    // Whole blocks of 32 bytes go through the lanes and the rest is added byte by byte below: of
    // 70 bytes, 64 go in two blocks and 6 singly.
    for (; at + 32 <= size; at += 32) {
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word = 0;
            // Copied rather than read through a cast pointer, as the data need not be aligned for
            // 8-byte words.
            std::memcpy(&word, bytes + at + static_cast<std::size_t>(lane) * 8, 8);
            lanes[lane] = Rotate(lanes[lane] ^ MixWord(word), 27) * 5 + 0x52dce729;
        }
    }
    // Starting from the length sets apart inputs that differ only in how many zero bytes end them.
    std::uint64_t h = static_cast<std::uint64_t>(size);
    for (const std::uint64_t lane : lanes) h = Rotate(h ^ MixWord(lane), 29) * 5 + 0x38495ab5;
    for (; at < size; ++at) h = (h ^ bytes[at]) * 0x100000001b3ull;
    return Finish(h);
}

std::uint64_t NameHash(std::string_view name) { return Checksum(name.data(), name.size(), 0x686f6c6c6f77ull); }

// The order of the fields must be the one Decode takes them in; there is nothing in the bytes to
// tell one field from another.
std::array<char, HeaderBytes> Encode(const Header& header) {
    std::array<char, HeaderBytes> bytes{};
    char* at = bytes.data();
    const auto put = [&at](const auto& value) {
        std::memcpy(at, &value, sizeof value);
        at += sizeof value;
    };
    std::memcpy(at, Magic.data(), Magic.size());
    at += Magic.size();
    put(Format);
    put(header.kind);
    put(header.width);
    put(header.height);
    put(header.rawBytes);
    put(header.storedBytes);
    put(header.nameHash);
    put(header.payloadCheck);
    // Covers the 56 bytes written so far, so a change to any field shows. The checksum itself goes
    // last and is not part of its own input.
    const std::uint64_t check = Checksum(bytes.data(), static_cast<std::size_t>(at - bytes.data()), header.nameHash);
    put(check);
    return bytes;
}

// Tells only that the header is whole and of this format. Whether its kind, sizes and name are the
// wanted ones is for ReadEntry and the loaders to compare.
std::optional<Header> Decode(const std::array<char, HeaderBytes>& bytes) {
    if (std::memcmp(bytes.data(), Magic.data(), Magic.size()) != 0) return std::nullopt;
    const char* at = bytes.data() + Magic.size();
    const auto take = [&at](auto& value) {
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
    };
    std::uint32_t format = 0;
    Header header;
    take(format);
    take(header.kind);
    take(header.width);
    take(header.height);
    take(header.rawBytes);
    take(header.storedBytes);
    take(header.nameHash);
    take(header.payloadCheck);
    // Seeded with the name hash read from these same bytes; ReadEntry then compares that hash with
    // the real name.
    const std::uint64_t expected = Checksum(bytes.data(), static_cast<std::size_t>(at - bytes.data()), header.nameHash);
    std::uint64_t check = 0;
    take(check);
    if (format != Format || check != expected) return std::nullopt;
    return header;
}

// FNV-1a, twice with different offsets: 128 bits, so two pictures never share an entry.
std::string ContentHash(std::string_view data) {
    std::uint64_t first = 0xcbf29ce484222325ull;
    std::uint64_t second = 0x84222325cbf29ce4ull;
    for (const char c : data) {
        first = (first ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        second = (second ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
        // This extra step keeps the second hash from running in parallel with the first, from
        // which it would otherwise differ by its start value alone.
        second ^= second >> 29;
    }
    char text[40];
    // Padded with zeros to 16 digits each, so the text has 32 characters whatever the values;
    // IsOwnName counts on that length.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(first),
                  static_cast<unsigned long long>(second));
    return text;
}

// The one owner of an open file descriptor, with -1 for none. It cannot be copied, since two
// owners would close the same number twice, the second time perhaps on a file opened in between.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    [[nodiscard]] int Get() const { return fd_; }
    // Hands the descriptor to the caller, who must close it from then on.
    int Release() { return std::exchange(fd_, -1); }
    // Closes the held descriptor first, so fd must not be the one already held.
    void Reset(int fd) {
        if (fd_ >= 0) close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

// read may return fewer bytes than asked, so it is repeated until all have come. An end of file
// before that is a failure, and a call broken off by a signal is tried again.
bool ReadExactly(int fd, void* data, std::size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, at, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// On failure part of the data may already be in the file; Write then removes the temporary file.
bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t put = write(fd, at, size);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        at += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

bool Digits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "<width>x<height>" followed by suffix.
bool SizedName(std::string_view what, std::string_view suffix) {
    // Something must stand before the suffix. "640x480.pixels" is cut to "640x480" and split at
    // the first x; "640x480x2.pixels" fails, because "480x2" is not all digits.
    if (what.size() <= suffix.size() || what.substr(what.size() - suffix.size()) != suffix) return false;
    what.remove_suffix(suffix.size());
    const std::size_t x = what.find('x');
    return x != std::string_view::npos && Digits(what.substr(0, x)) && Digits(what.substr(x + 1));
}

} // namespace

// Touches no files yet. At least one level counts as the cache's own, so the last folder is
// checked in any case.
RasterCache::RasterCache(std::filesystem::path folder, std::uintmax_t byteCapacity, int ownLevels)
    : folder_(std::move(folder)), byteCapacity_(byteCapacity), ownLevels_(std::max(ownLevels, 1)) {}

RasterCache::~RasterCache() {
    if (directory_ >= 0) close(directory_);
}

// A variable that is unset or not an absolute path is passed over. With neither usable the path is
// empty, which Directory takes as no cache, without a warning.
std::filesystem::path RasterCache::DefaultFolder() {
    std::filesystem::path base;
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') base = cache;
    else if (const char* home = std::getenv("HOME"); home && *home == '/') base = std::filesystem::path(home) / ".cache";
    else return {};
#ifdef HP_RSVG_VERSION
    // Names the library's version in the path, so that pictures drawn by a different version are
    // not mixed with these.
    const std::string drawnBy = "librsvg-" HP_RSVG_VERSION;
#else
    const std::string drawnBy = "librsvg";
#endif
    return base / "hollowpine-tables" / "pictures" / drawnBy;
}

RasterCache& RasterCache::Shared() {
    // The 3 matches the three folders DefaultFolder adds to its base. They get the strict checks
    // of OpenDirectory, while the folders above may be reached through links. The two have to
    // change together.
    static RasterCache cache(DefaultFolder(), DefaultByteCapacity, 3);
    return cache;
}

// An edited SVG gets a new name and so misses, while two files with the same text share an entry.
// A 5120-byte SVG at 640 x 480 becomes "<32 hex digits>-5120-640x480.pixels".
std::string RasterCache::EntryName(std::string_view svg, std::string_view what) {
    return ContentHash(svg) + '-' + std::to_string(svg.size()) + '-' + std::string(what);
}

std::string RasterCache::PixelsEntryName(std::string_view svg, int width, int height) {
    return EntryName(svg, std::to_string(width) + 'x' + std::to_string(height) + PixelsSuffix);
}

// The process id separates games running at the same time, the count separates the writes of one
// game.
std::string RasterCache::TemporaryName(const std::string& entry, unsigned count) {
    return entry + ".part" + std::to_string(getpid()) + '-' + std::to_string(count);
}

// TrimOnce removes files on the strength of this answer, so it must know each form that EntryName
// and TemporaryName make, and must not be loosened to take in others.
bool RasterCache::IsOwnName(std::string_view name) {
    // <32 hex digits>-<length>-<what>[.part<digits>[-<digits>]]
    if (name.size() < 35) return false;
    if (!std::all_of(name.begin(), name.begin() + 32, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }) ||
        name[32] != '-') {
        return false;
    }
    name.remove_prefix(33);
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !Digits(name.substr(0, dash))) return false;
    std::string_view what = name.substr(dash + 1);
    // For "640x480.pixels.part4711-0" this leaves "640x480.pixels" to be checked as a finished
    // name, and "4711-0" as the two numbers; the second number may be absent.
    if (const std::size_t part = what.find(".part"); part != std::string_view::npos) {
        std::string_view number = what.substr(part + 5);
        what = what.substr(0, part);
        if (const std::size_t second = number.find('-'); second != std::string_view::npos) {
            if (!Digits(number.substr(second + 1))) return false;
            number = number.substr(0, second);
        }
        if (!Digits(number)) return false;
    }
    return what == "size" || SizedName(what, PixelsSuffix) || SizedName(what, LegacyPixelsSuffix);
}

// Runs while Directory holds mutex_, which guards warned_, and so takes no lock itself. Write sets
// the same flag, so a run gets one warning from either.
void RasterCache::Refuse(const std::string& why) const {
    if (warned_) return;
    warned_ = true;
    Log::Warning("[RasterCache]: the picture cache '" + folder_.string() + "' is not used (" + why +
                 "); pictures are drawn anew each run");
}

// Goes down one folder at a time, each opened relative to the one before, so that what is checked
// is the very folder used afterwards. Missing folders are made on the way. Returns a descriptor
// the caller owns, or -1.
int RasterCache::OpenDirectory() const {
    std::vector<std::string> parts;
    for (const auto& part : folder_.lexically_normal()) {
        const std::string text = part.string();
        // A path that ends in a slash gives an empty last part, and an absolute one begins with
        // "/"; neither is a folder to open.
        if (!text.empty() && text != "/") parts.push_back(text);
    }
    if (parts.empty()) return -1;
    Descriptor at(open(folder_.is_absolute() ? "/" : ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (at.Get() < 0) return -1;
    const uid_t player = geteuid();
    // Index of the first folder under the strict checks. "/home/u/.cache/a/b/c" has 6 parts, so
    // with 3 own levels it is 3 and the checks cover a, b and c; a path with fewer parts than
    // levels is checked whole.
    const std::size_t firstOwn = parts.size() > static_cast<std::size_t>(ownLevels_) ? parts.size() - static_cast<std::size_t>(ownLevels_) : 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool own = i >= firstOwn;
        const char* name = parts[i].c_str();
        // The cache's own folders are never reached through a link: a link put in place of
        // one would point its writes and its trim at someone's other files.
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (own ? O_NOFOLLOW : 0);
        int next = openat(at.Get(), name, flags);
        if (next < 0 && errno == ENOENT) {
            // EEXIST is no failure: another process may have made the folder since the attempt to
            // open it.
            if (mkdirat(at.Get(), name, 0700) != 0 && errno != EEXIST) {
                Refuse("cannot make '" + parts[i] + "': " + std::strerror(errno));
                return -1;
            }
            // A umask that took bits the owner needs is mended below, through the
            // opened folder (never through its name, which a link could take meanwhile).
            next = openat(at.Get(), name, flags);
        }
        if (next < 0) {
            // Taken from errno before any other call can change it. A link met with O_NOFOLLOW
            // shows as one of these two errors.
            const bool link = errno == ELOOP || errno == ENOTDIR;
            Refuse("'" + parts[i] + "' " + (link ? std::string("is a link or not a folder") : std::strerror(errno)));
            return -1;
        }
        // Owned from here on, so that each early return below closes it.
        Descriptor folder(next);
        if (own) {
            struct stat status {};
            if (fstat(folder.Get(), &status) != 0 || !S_ISDIR(status.st_mode)) {
                Refuse("'" + parts[i] + "' is not a folder");
                return -1;
            }
            // The effective user is compared, the same one ReadEntry demands of each entry.
            if (status.st_uid != player) {
                Refuse("'" + parts[i] + "' belongs to another user");
                return -1;
            }
            if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
                // Others could have put anything in it, or will.
                Refuse("others may write in '" + parts[i] + "'");
                return -1;
            }
            // A folder only the player can change, but that others may read (made by an
            // earlier game under the usual umask): closed to them from now on.
            if ((status.st_mode & 07777) != 0700 && fchmod(folder.Get(), 0700) != 0) {
                Refuse("cannot close '" + parts[i] + "' to others: " + std::strerror(errno));
                return -1;
            }
        }
        // Closes the parent and makes this folder the starting point for the next name.
        at.Reset(folder.Release());
    }
    return at.Release();
}

// Opens the folder at the first call and gives the same answer after that. opened_ is set before
// the attempt, so a failure is not tried, or warned of, again.
int RasterCache::Directory() const {
    if (folder_.empty()) return -1;
    const std::lock_guard lock(mutex_);
    if (!opened_) {
        opened_ = true;
        directory_ = OpenDirectory();
    }
    return directory_;
}

// Not a mere question: the first call may make the folders.
bool RasterCache::Usable() const { return Directory() >= 0; }

namespace {

// For pixels, stored is still compressed; it stays empty when only the header was asked for.
struct StoredEntry {
    Header header;
    std::string stored;
};

// The entry's header and stored payload when it is a whole entry of ours under this name.
std::optional<StoredEntry> ReadEntry(int directory, const std::string& name, bool headerOnly) {
    if (directory < 0) return std::nullopt;
    // Not blocking: a FIFO or a device in place of an entry must not hold the game.
    Descriptor file(openat(directory, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) return std::nullopt;
    struct stat status {};
    // Before anything is read, the open file must be a regular one, belong to the player, be
    // writable by no one else and have room for a header.
    if (fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != geteuid() ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0 || status.st_size < static_cast<off_t>(HeaderBytes)) {
        return std::nullopt;
    }
    std::array<char, HeaderBytes> bytes{};
    if (!ReadExactly(file.Get(), bytes.data(), bytes.size())) return std::nullopt;
    auto header = Decode(bytes);
    // The length in the header must agree with the file's: 1,064 bytes hold a payload of exactly
    // 1,000. This also keeps the resize below from being larger than the file.
    if (!header || header->nameHash != NameHash(name) ||
        header->storedBytes != static_cast<std::uint64_t>(status.st_size) - HeaderBytes) {
        return std::nullopt;
    }
    StoredEntry entry{*header, {}};
    if (headerOnly) return entry;
    entry.stored.resize(static_cast<std::size_t>(header->storedBytes));
    if (!ReadExactly(file.Get(), entry.stored.data(), entry.stored.size())) return std::nullopt;
    char more = 0;
    if (read(file.Get(), &more, 1) != 0) return std::nullopt;  // grew while read
    return entry;
}

// Comes before any multiplication or allocation, so that the products of the sides are taken only
// from sizes within MaxSide.
bool PlausiblePixels(int width, int height) {
    return width > 0 && height > 0 && width <= RasterCache::MaxSide && height <= RasterCache::MaxSide;
}

} // namespace

// Nullopt stands for every kind of miss, whether the entry is absent, damaged or of another size;
// the caller need not tell them apart.
std::optional<std::vector<std::uint32_t>> RasterCache::LoadPixels(std::string_view svg, int width, int height) const {
    if (!PlausiblePixels(width, height)) return std::nullopt;
    const std::string name = PixelsEntryName(svg, width, height);
    const auto entry = ReadEntry(Directory(), name, false);
    const std::size_t words = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (!entry || entry->header.kind != PixelsKind || entry->header.width != static_cast<std::uint32_t>(width) ||
        entry->header.height != static_cast<std::uint32_t>(height) || entry->header.rawBytes != words * 4) {
        return std::nullopt;
    }
    // The length the compressed data declares is compared before memory is taken for it: 640 x 480
    // must say 1,228,800 bytes. The values zstd returns for an unknown length or an error are near
    // the top of the 64-bit range and fail here too.
    const unsigned long long content = ZSTD_getFrameContentSize(entry->stored.data(), entry->stored.size());
    if (content != words * 4) return std::nullopt;
    std::vector<std::uint32_t> argb(words);
    const std::size_t made = ZSTD_decompress(argb.data(), words * 4, entry->stored.data(), entry->stored.size());
    if (ZSTD_isError(made) || made != words * 4) return std::nullopt;
    // Last, because the checksum was made over the pixels and not over their compressed form.
    if (Checksum(argb.data(), words * 4, entry->header.nameHash) != entry->header.payloadCheck) return std::nullopt;
    return argb;
}

// Reads the header alone, which is quick but leaves the payload unchecked: LoadPixels can still
// miss on a damaged entry for which this said yes.
bool RasterCache::HasPixels(std::string_view svg, int width, int height) const {
    if (!PlausiblePixels(width, height)) return false;
    const auto entry = ReadEntry(Directory(), PixelsEntryName(svg, width, height), true);
    return entry && entry->header.kind == PixelsKind && entry->header.width == static_cast<std::uint32_t>(width) &&
           entry->header.height == static_cast<std::uint32_t>(height) &&
           entry->header.rawBytes == static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * 4;
}

void RasterCache::StorePixels(std::string_view svg, int width, int height, const std::vector<std::uint32_t>& argb) {
    // A vector that does not match the size is dropped in silence; stored, it could never be
    // loaded again.
    if (!PlausiblePixels(width, height) || argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    // Compressed from the words themselves: a copy would double a large picture's memory.
    Write(PixelsEntryName(svg, width, height), PixelsKind, static_cast<std::uint32_t>(width),
          static_cast<std::uint32_t>(height), {reinterpret_cast<const char*>(argb.data()), argb.size() * sizeof(std::uint32_t)},
          true);
}

namespace {

// Nothing (0 x 0), or a size a picture can have.
bool PlausibleSize(float width, float height) {
    // Both sides must be 0 for this: 10 x 0 goes on to the test below and fails it.
    if (width == 0 && height == 0) return true;
    return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0 && width <= MaxDeclaredSide &&
           height <= MaxDeclaredSide;
}

} // namespace

// A result of 0 x 0 is a hit, meaning that the SVG is known to declare no size; nullopt means that
// nothing is known.
std::optional<Vector2> RasterCache::LoadSize(std::string_view svg) const {
    const std::string name = EntryName(svg, "size");
    const auto entry = ReadEntry(Directory(), name, false);
    float size[2] = {};
    // The stored length is checked as well as rawBytes, as the copy below takes 8 bytes whatever
    // the entry holds.
    if (!entry || entry->header.kind != SizeKind || entry->header.rawBytes != sizeof size ||
        entry->stored.size() != sizeof size ||
        Checksum(entry->stored.data(), entry->stored.size(), entry->header.nameHash) != entry->header.payloadCheck) {
        return std::nullopt;
    }
    std::memcpy(size, entry->stored.data(), sizeof size);
    if (!PlausibleSize(size[0], size[1])) return std::nullopt;
    return Vector2{size[0], size[1]};
}

void RasterCache::StoreSize(std::string_view svg, Vector2 size) {
    // One side missing makes both 0: 200 x 0 and -1 x -1 are kept as 0 x 0. NaN ends the same way,
    // since it is not greater than 0, while an infinite side is refused on the next line.
    const float words[2] = {size.x > 0 && size.y > 0 ? size.x : 0.0f, size.x > 0 && size.y > 0 ? size.y : 0.0f};
    if (!PlausibleSize(words[0], words[1])) return;
    Write(EntryName(svg, "size"), SizeKind, 0, 0, {reinterpret_cast<const char*>(words), sizeof words}, false);
}

// Readers see the old entry or the whole new one, since the name is given only by the rename at
// the end. True means that the rename was done; every failure before it leads to the removal of
// the temporary file.
bool RasterCache::Write(const std::string& name, std::uint32_t kind, std::uint32_t width, std::uint32_t height,
                        std::string_view payload, bool compress) {
    const int directory = Directory();
    if (directory < 0) return false;
    TrimOnce(directory);

    // A name never used before, made here with O_EXCL: whatever lies under it already
    // (a link put there to have the game write through it) is left alone.
    Descriptor file;
    std::string temporary;
    // Only a name already taken leads to another try, with the next count; any other error would
    // come again.
    for (int attempt = 0; attempt < 8 && file.Get() < 0; ++attempt) {
        temporary = TemporaryName(name, temporaries_++);
        file.Reset(openat(directory, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (file.Get() < 0 && errno != EEXIST) break;
    }
    // The umask may have taken bits from the 0600 asked for at creation; this sets them exactly.
    bool written = file.Get() >= 0 && fchmod(file.Get(), 0600) == 0;

    Header header;
    header.kind = kind;
    header.width = width;
    header.height = height;
    header.rawBytes = payload.size();
    header.nameHash = NameHash(name);
    header.payloadCheck = Checksum(payload.data(), payload.size(), header.nameHash);
    // The header is written last, once the stored size is known.
    written = written && lseek(file.Get(), static_cast<off_t>(HeaderBytes), SEEK_SET) == static_cast<off_t>(HeaderBytes);
    if (written && compress) {
        // In pieces, so that a picture is never held twice while it is stored.
        ZSTD_CCtx* context = ZSTD_createCCtx();
        std::vector<char> out(ZSTD_CStreamOutSize());
        // Pledging the length makes zstd record it in the compressed data, where LoadPixels looks
        // for it.
        written = context && !ZSTD_isError(ZSTD_CCtx_setParameter(context, ZSTD_c_compressionLevel, CompressionLevel)) &&
                  !ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(context, payload.size()));
        ZSTD_inBuffer in{payload.data(), payload.size(), 0};
        // Each turn writes out at most one buffer of compressed data. All of the input is offered
        // from the start, and a return of 0 says that the last of it has been flushed.
        while (written) {
            ZSTD_outBuffer piece{out.data(), out.size(), 0};
            const std::size_t left = ZSTD_compressStream2(context, &piece, &in, ZSTD_e_end);
            written = !ZSTD_isError(left) && WriteAll(file.Get(), out.data(), piece.pos);
            header.storedBytes += piece.pos;
            if (left == 0) break;
        }
        // Also reached when the context could not be made; zstd accepts a null pointer here.
        ZSTD_freeCCtx(context);
    } else if (written) {
        written = WriteAll(file.Get(), payload.data(), payload.size());
        header.storedBytes = payload.size();
    }
    if (written) {
        const auto bytes = Encode(header);
        // Until this write the first 64 bytes are a gap of zeros, which Decode refuses for want of
        // the magic.
        written = pwrite(file.Get(), bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
    }
    if (file.Get() >= 0) {
        // close stands first so that it runs even after a failure, and its own error counts, as a
        // delayed write error can show up there. Release keeps the destructor from closing it a
        // second time.
        written = close(file.Release()) == 0 && written;
        written = written && renameat(directory, temporary.c_str(), directory, name.c_str()) == 0;
        if (!written) unlinkat(directory, temporary.c_str(), 0);
    }
    if (!written) {
        const std::lock_guard lock(mutex_);
        if (!warned_) {
            warned_ = true;
            Log::Warning("[RasterCache]: cannot keep pictures in '" + folder_.string() + "'; they are drawn anew each run");
        }
    }
    return written;
}

// Runs before the first write of this object and not again, so the folder may grow past its
// capacity until the next run. mutex_ is held throughout, and other threads' first writes wait for
// it.
void RasterCache::TrimOnce(int directory) {
    const std::lock_guard lock(mutex_);
    if (trimmed_) return;
    trimmed_ = true;
    // closedir closes the descriptor it was given, so the listing gets a duplicate and directory_
    // stays open. The two share one reading position, hence the rewind below.
    const int listed = fcntl(directory, F_DUPFD_CLOEXEC, 0);
    if (listed < 0) return;
    DIR* listing = fdopendir(listed);
    if (!listing) {
        close(listed);
        return;
    }
    rewinddir(listing);
    struct Found {
        std::string name;
        std::int64_t time;
        std::uintmax_t size;
    };
    std::vector<Found> entries;
    std::uintmax_t total = 0;
    const auto staleBefore = std::chrono::duration_cast<std::chrono::seconds>(
                                 (std::chrono::system_clock::now() - StaleTemporaryAge).time_since_epoch())
                                 .count();
    const uid_t player = geteuid();
    while (const dirent* found = readdir(listing)) {
        const std::string name = found->d_name;
        // Only names this cache makes: whatever else is in the folder is not its to remove.
        if (!IsOwnName(name)) continue;
        struct stat status {};
        // Looks at a link itself rather than at its target, so links fail the test for a regular
        // file and are left alone.
        if (fstatat(directory, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode) ||
            status.st_uid != player) {
            continue;
        }
        const bool legacy = name.size() > std::strlen(LegacyPixelsSuffix) &&
                            name.compare(name.size() - std::strlen(LegacyPixelsSuffix), std::string::npos, LegacyPixelsSuffix) == 0;
        // A younger temporary file may belong to a game that is writing it now; it stays and
        // counts towards the total.
        const bool stale = name.find(".part") != std::string::npos && status.st_mtim.tv_sec < staleBefore;
        // Raw pixels of an earlier game are never read again; neither is a half-written file.
        if (legacy || stale) {
            unlinkat(directory, name.c_str(), 0);
            continue;
        }
        const auto size = static_cast<std::uintmax_t>(status.st_size);
        // Nanoseconds put files of the same second in order: 2 s and 5 ns become 2,000,000,005.
        entries.push_back({name, static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec, size});
        total += size;
    }
    closedir(listing);
    if (total <= byteCapacity_) return;
    // The oldest go until three quarters of the capacity are left, so that trimming is rare.
    std::sort(entries.begin(), entries.end(), [](const Found& a, const Found& b) { return a.time < b.time; });
    // Oldest means written longest ago; loading an entry does not renew it.
    for (const Found& entry : entries) {
        // Divided first, so that a very large capacity cannot overflow. A capacity of 400 MB stops
        // the removal at 300 MB.
        if (total <= byteCapacity_ / 4 * 3) break;
        // unlinkat removes a name, never what a link names.
        if (unlinkat(directory, entry.name.c_str(), 0) == 0) total -= entry.size;
    }
}

} // namespace Engine
