/*
 * Hands out textures for picture files, keyed by path and, for an SVG or a failed file, by rounded
 * size too. Get looks through the kept entries, then the requests under way, then the disk cache,
 * and only then asks the rasterizer thread; an answer becomes an entry through Answered, called by
 * Get or by TakeArrivals. The entry list, its index and the pixel total describe the same entries
 * and have to change together. BeginFrame comes before a frame's pictures: the frame number and
 * deadline it sets decide what Trim may drop and how long Get may wait.
 */
#include "Engine/Render/PictureCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "Engine/Core/Log.h"
#include "Engine/Render/RasterizerProcess.h"
#include "Engine/Render/SvgRasterizer.h"

namespace Engine {

namespace {

// Halves round away from zero, so 2.5 gives 3; 0.2 and negative sizes give 1, as no picture may
// have an empty side.
int ToPixels(float value) { return std::max(1, static_cast<int>(std::lround(value))); }

// Sizes that round alike share a key: 63.6 x 32 and 64.4 x 32 both end in "64x32".
std::string SizedKey(const std::string& path, Vector2 pixelSize) {
    return path + '\n' + std::to_string(ToPixels(pixelSize.x)) + 'x' + std::to_string(ToPixels(pixelSize.y));
}

} // namespace

// With a capacity of 0, Store would evict each texture as it came in, hence the least of 1.
PictureCache::PictureCache(IRenderer& renderer, std::size_t capacity, std::size_t pixelCapacity)
    : renderer_(renderer),
      capacity_(std::max<std::size_t>(capacity, 1)),
      pixelCapacity_(pixelCapacity),
      live_(renderer.ShowsFramesLive()) {}

void PictureCache::BeginFrame(bool newScreen) {
    // Before the frame is counted, so that what the frame before drew stays.
    RecountCopies();
    // frame_ still names the finished frame here, so its pictures pass as in use and only older
    // ones go for the pixel bound.
    Trim();
    ++frame_;
    // MakeRoomFor compares against this to know that the frame being drawn is a screen's first.
    if (newScreen) screenFrame_ = frame_;
    frameDeadline_ = PictureRequests::Clock::now() + FrameWait;
    RasterizerProcess::Shared().CloseIfIdle();
}

// PictureRequests::Wait takes the largest time point to mean no limit at all.
PictureRequests::Clock::time_point PictureCache::Deadline() const {
    return live_ ? frameDeadline_ : PictureRequests::Clock::time_point::max();
}

// Kept outside entries_, so it is made once, is not counted in the pixels and outlives Trim and
// Clear.
std::shared_ptr<Texture> PictureCache::Nothing() {
    if (!nothing_) {
        RgbaImage clear(1, 1);
        clear.Set(0, 0, Rgba8{0, 0, 0, 0});
        nothing_ = renderer_.CreateTexture(clear);
    }
    return nothing_;
}

// Case does not matter: "A.SVG" passes. Paths under four characters leave first, since size() - 4
// would wrap around.
bool PictureCache::IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
    return extension == ".svg";
}

RgbaImage PictureCache::Placeholder(int width, int height) {
    RgbaImage image(std::max(width, 1), std::max(height, 1));
    // An eighth of the shorter side, at least 2 pixels: 64 x 64 gets cells of 8, and 10 x 40 gets
    // cells of 2 rather than 1.
    const int cell = std::max(2, std::min(image.width, image.height) / 8);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            image.Set(x, y, magenta ? Rgba8{255, 0, 255, 255} : Rgba8{255, 255, 255, 255});
        }
    }
    return image;
}

// Being in failed_ changes what Get does afterwards: the path is keyed by size and answered with a
// placeholder, without another try at loading.
RgbaImage PictureCache::Failed(const std::string& path, const std::string& reason, int width, int height) {
    if (RasterizerProcess::Shared().GaveUp()) {
        // Said once for the run: every picture after it would say the same.
        if (!std::exchange(reportedGivingUp_, true))
            Log::Warning("[PictureCache]: the rasterizer program stopped answering; the pictures not drawn yet show as "
                         "checkerboards for the rest of the run");
        failed_.insert(path);
    } else if (failed_.insert(path).second) {
        std::string why = reason.empty() ? "unreadable" : reason;
        while (!why.empty() && std::isspace(static_cast<unsigned char>(why.back()))) why.pop_back();
        Log::Warning("[PictureCache]: cannot load picture '" + path + "': " + why);
    }
    return Placeholder(width, height);
}

// A settled answer is remembered, a failure included, so the file is examined once until Clear.
// The nullopt of a request still under way is not remembered.
std::optional<Vector2> PictureCache::NaturalSize(const std::string& path) {
    if (const auto found = naturalSizes_.find(path); found != naturalSizes_.end()) return found->second;
    std::optional<Vector2> size;
    if (IsSvg(path)) {
        // This makes an empty record when there was none. It must be erased again on any way out
        // that leaves it without a job, as TakeArrivals reads the job unchecked.
        auto& pending = pendingSizes_[path];
        if (!pending.job) {
            if (auto cached = SvgRasterizer::CachedDeclaredSize(path)) {
                pendingSizes_.erase(path);
                if (cached->x > 0 && cached->y > 0) size = cached;
                naturalSizes_[path] = size;
                return size;
            }
            pending.path = path;
            pending.job = RasterizerProcess::Shared().GaveUp() ? nullptr : PictureRequests::Shared().AskSize(path);
            if (!pending.job) {
                pendingSizes_.erase(path);
                naturalSizes_[path] = std::nullopt;
                return std::nullopt;
            }
        }
        pending.askedInFrame = frame_;
        // Not known yet: asked again next time, and the frame is drawn again when it comes.
        if (!PictureRequests::Shared().Wait(*pending.job, Deadline())) return std::nullopt;
        // Copied out before the erase below, which destroys the record that pending refers to.
        if (pending.job->size && pending.job->size->x > 0 && pending.job->size->y > 0) size = pending.job->size;
        pendingSizes_.erase(path);
    } else if (const auto image = LoadImageFile(path)) {
        size = Vector2{static_cast<float>(image->width), static_cast<float>(image->height)};
    }
    naturalSizes_[path] = size;
    return size;
}

// Failed and non-SVG files count as at hand because Get answers them without asking the rasterizer
// thread.
bool PictureCache::IsAtHand(const std::string& path, Vector2 pixelSize) {
    if (!IsSvg(path) || failed_.contains(path)) return true;
    const std::string key = SizedKey(path, pixelSize);
    if (index_.contains(key)) return true;
    if (const auto found = pending_.find(key); found != pending_.end() && found->second.job->Done()) return true;
    return SvgRasterizer::IsCached(path, ToPixels(pixelSize.x), ToPixels(pixelSize.y));
}

// Moves the pixels out of the job, so a job may be answered once only; both callers drop their
// pending record with it.
std::shared_ptr<Texture> PictureCache::Answered(const std::string& key, const Pending& pending) {
    if (pending.job->argb)
        return Store(key, renderer_.CreateTextureFromArgb(std::move(*pending.job->argb), pending.width, pending.height));
    return Store(key, renderer_.CreateTexture(Failed(pending.path, pending.job->error, pending.width, pending.height)));
}

// A failed request counts as an arrival too: its checkerboard now replaces the empty texture on
// the screen.
bool PictureCache::TakeArrivals() {
    bool arrived = false;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (!it->second.job->Done()) {
            ++it;
            continue;
        }
        // Storing under a key already present would leave the older entry in the list with no way
        // to find it.
        if (!index_.contains(it->first)) Answered(it->first, it->second);
        it = pending_.erase(it);
        arrived = true;
    }
    for (auto it = pendingSizes_.begin(); it != pendingSizes_.end();) {
        if (!it->second.job->Done()) {
            ++it;
            continue;
        }
        const auto& size = it->second.job->size;
        naturalSizes_[it->first] = size && size->x > 0 && size->y > 0 ? size : std::nullopt;
        it = pendingSizes_.erase(it);
        arrived = true;
    }
    return arrived;
}

// Works in the calling thread from start to end, whatever the frame's deadline. Get comes here
// only for files that are not SVG or have failed.
RgbaImage PictureCache::LoadPixels(const std::string& path, Vector2 pixelSize) {
    const int width = ToPixels(pixelSize.x);
    const int height = ToPixels(pixelSize.y);
    if (failed_.contains(path)) return Placeholder(width, height);
    std::string error;
    if (IsSvg(path)) {
        if (auto image = SvgRasterizer::Rasterize(path, width, height, &error)) return std::move(*image);
    } else {
        if (auto image = LoadImageFile(path, &error)) return std::move(*image);
    }
    return Failed(path, error, width, height);
}

std::shared_ptr<Texture> PictureCache::Get(const std::string& path, Vector2 pixelSize) {
    // Only SVG depends on the size; a PNG is one texture whatever size it is drawn at,
    // except when it is broken and the placeholder should fill the asked size.
    const bool sized = IsSvg(path) || failed_.contains(path);
    const std::string key = sized ? SizedKey(path, pixelSize) : path;
    if (auto texture = Lookup(key)) return texture;
    if (IsSvg(path) && !failed_.contains(path)) {
        const int width = ToPixels(pixelSize.x);
        const int height = ToPixels(pixelSize.y);
        auto found = pending_.find(key);
        if (found == pending_.end()) {
            // Done before the new pixels exist, so that the old large pictures and the new one do
            // not add up.
            MakeRoomFor(width, height);
            // Read into the words the texture keeps: one copy of the pixels.
            if (auto argb = SvgRasterizer::CachedArgb(path, width, height))
                return Store(key, renderer_.CreateTextureFromArgb(std::move(*argb), width, height));
            if (RasterizerProcess::Shared().GaveUp())
                return Store(key, renderer_.CreateTexture(Failed(path, "the rasterizer program stopped answering", width, height)));
            found = pending_.emplace(key, Pending{path, width, height, PictureRequests::Shared().AskPixels(path, width, height), frame_})
                        .first;
        }
        // Marks the request as still wanted, which keeps DropUnusedSince from letting it go.
        found->second.askedInFrame = frame_;
        // The empty texture is not stored under the key, so the next Get finds the request again.
        if (!PictureRequests::Shared().Wait(*found->second.job, Deadline())) return Nothing();
        const Pending answered = std::move(found->second);
        pending_.erase(found);
        return Answered(key, answered);
    }
    const RgbaImage image = LoadPixels(path, pixelSize);
    // A PNG that just failed becomes sized from now on; its placeholder is keyed by size.
    const std::string storeKey = failed_.contains(path) && !sized ? SizedKey(path, pixelSize) : key;
    return Store(storeKey, renderer_.CreateTexture(image));
}

// A size that is unknown, or still on its way, falls back to 64 x 64.
std::shared_ptr<Texture> PictureCache::Get(const std::string& path) {
    const Vector2 size = NaturalSize(path).value_or(Vector2{DefaultPlaceholderSize, DefaultPlaceholderSize});
    return Get(path, size);
}

// splice moves the node without invalidating iterators, so index_ needs no change when an entry
// becomes the most recent.
std::shared_ptr<Texture> PictureCache::Lookup(const std::string& key) {
    const auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    found->second->usedInFrame = frame_;
    return found->second->texture;
}

// The key must not be in the index yet. The new entry is marked with the current frame, which
// spares it when Trim runs for the pixel bound.
std::shared_ptr<Texture> PictureCache::Store(const std::string& key, std::shared_ptr<Texture> texture) {
    const std::size_t counted = texture ? texture->PixelCount() + texture->DerivedPixels() : 0;
    entries_.push_front({key, texture, frame_, counted});
    index_[key] = entries_.begin();
    pixels_ += counted;
    Trim();
    return texture;
}

void PictureCache::RecountCopies() {
    for (Entry& entry : entries_) {
        if (!entry.texture) continue;
        const std::size_t now = entry.texture->PixelCount() + entry.texture->DerivedPixels();
        // Subtracting first cannot go below zero, as pixels_ contains entry.counted. A picture
        // counted as 10,000 that gained a tinted copy of its size now counts 20,000.
        pixels_ = pixels_ - entry.counted + now;
        entry.counted = now;
    }
}

// The number of textures is a hard bound, the pixels a soft one. The list is in order of use, so
// when its last entry belongs to this frame, the others do too and the loop can stop. An empty
// list has a total of 0, which ends the loop before back() is called on it.
void PictureCache::Trim() {
    while (entries_.size() > capacity_ || pixels_ > pixelCapacity_) {
        const Entry& oldest = entries_.back();
        // Past the pixel bound only what this frame has not used goes (else the frame
        // would rasterize its own pictures again and again).
        if (entries_.size() <= capacity_ && oldest.usedInFrame == frame_) break;
        pixels_ -= oldest.counted;
        index_.erase(oldest.key);
        entries_.pop_back();
    }
}

// Whether a picture is large goes by its own pixels, 262,144 or more (512 x 512 just qualifies);
// the amount let go includes its copies.
std::size_t PictureCache::DropLargeUnusedSince(std::uint64_t frame) {
    std::size_t dropped = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        const std::size_t count = it->texture ? it->texture->PixelCount() : 0;
        if (it->usedInFrame >= frame || count < LargePixels) {
            ++it;
            continue;
        }
        pixels_ -= it->counted;
        dropped += it->counted;
        index_.erase(it->key);
        it = entries_.erase(it);
    }
    return dropped;
}

// Does nothing outside a screen's first frame or for a small picture: 256 x 256 is 65,536 pixels
// and passes by, 1280 x 720 is 921,600 and makes room.
void PictureCache::MakeRoomFor(int width, int height) {
    // A background drawn on both screens at the same size is found before this, and kept.
    if (frame_ != screenFrame_ || static_cast<std::size_t>(width) * static_cast<std::size_t>(height) < LargePixels) return;
    // Counted with what the end of the frame lets go, for handing the memory back.
    droppedEarly_ += DropLargeUnusedSince(frame_);
}

// Erasing a pending record gives up this side's hold on the job; one still queued is then skipped
// by the thread.
std::size_t PictureCache::DropUnusedSince(std::uint64_t frame) {
    // What the screen before asked for and no longer wants is not waited for.
    std::erase_if(pending_, [frame](const auto& item) { return item.second.askedInFrame < frame; });
    std::erase_if(pendingSizes_, [frame](const auto& item) { return item.second.askedInFrame < frame; });
    std::size_t dropped = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->usedInFrame >= frame) {
            ++it;
            continue;
        }
        pixels_ -= it->counted;
        dropped += it->counted;
        index_.erase(it->key);
        it = entries_.erase(it);
    }
#if defined(__GLIBC__)
    // Large pictures live in the heap once the allocator has seen one freed; give their
    // pages back rather than keep the last screen's high-water mark.
    // The background the frame let go early counts: without it the rest may be too little.
    if ((dropped + std::exchange(droppedEarly_, 0)) * 4 >= ReturnToSystemBytes) malloc_trim(0);
#endif
    // Without the pixels MakeRoomFor let go earlier; those count only towards handing memory back.
    return dropped;
}

// failed_ stays, so files already reported still show the placeholder and are not reported again.
void PictureCache::Clear() {
    entries_.clear();
    index_.clear();
    pixels_ = 0;
    naturalSizes_.clear();
    pending_.clear();
    pendingSizes_.clear();
}

} // namespace Engine
