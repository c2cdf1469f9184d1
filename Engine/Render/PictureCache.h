#pragma once
// Pictures as textures, made once per file and drawn size. SVG art is rasterized at the
// pixel size it is drawn, so it stays sharp at every window size; PNG files are loaded
// once at their own size. Sizes that are no longer drawn (a picture that grew in an
// animation passes through many) are let go past a bound on the pixels kept, the copies
// the renderer made of them (framed for turning, tinted) counted with them; what the
// frame being drawn uses is kept whatever the bound. A missing or broken picture shows a magenta and white
// checkerboard and is reported once per file, not once per frame.
//
// An SVG that is not in the disk cache is asked of the rasterizer program on a thread of
// its own (PictureRequests): in a window the frame waits for it at most FrameWait (all its
// pictures together) and draws nothing in its place until it comes; TakeArrivals() tells
// the frame loop to draw again when one has. Where no one watches the frames as they
// are made (a headless run, its screenshots), each picture is waited for, so the frames
// stay the same run after run. A rasterizer that hangs is given up after a few seconds
// (RasterizerProcess), and the rest of the run draws the checkerboard without asking.
#include <chrono>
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
#include "Engine/Render/PictureRequests.h"

namespace Engine {

class PictureCache {
public:
    // capacity bounds the number of textures kept, pixelCapacity their pixels (least
    // recently used go first).
    explicit PictureCache(IRenderer& renderer, std::size_t capacity = 512, std::size_t pixelCapacity = DefaultPixelCapacity);
    static constexpr std::size_t DefaultPixelCapacity = std::size_t{4} << 20;  // 16 MB of pixels

    // A new frame is drawn: what it uses is kept past the bound, and what the frame
    // before did not use goes when the copies made while drawing it took the pixels past
    // the bound. A rasterizer program
    // that has drawn nothing for a while is let go here. The first frame of a new screen
    // lets go of the screen before's large pictures as soon as it needs a large one of its
    // own, so that two screens' backgrounds are never held together.
    void BeginFrame(bool newScreen = false);

    // The picture for drawing at pixelSize (rounded to whole pixels, at least 1x1).
    // SVG files are rasterized at that size; other files ignore it.
    [[nodiscard]] std::shared_ptr<Texture> Get(const std::string& path, Vector2 pixelSize);
    // The picture at its natural size (an SVG's declared size).
    [[nodiscard]] std::shared_ptr<Texture> Get(const std::string& path);
    // The picture's own size in pixels; nullopt when it cannot be read.
    [[nodiscard]] std::optional<Vector2> NaturalSize(const std::string& path);

    // Whether Get would have the picture at once: in memory, or (SVG) in the disk cache
    // at this size. A PNG counts as at hand.
    [[nodiscard]] bool IsAtHand(const std::string& path, Vector2 pixelSize);
    // Takes in the pictures that came from the rasterizer since it was last asked; true
    // when there were some (the screen should be drawn again).
    bool TakeArrivals();
    // Pictures asked of the rasterizer and not yet come.
    [[nodiscard]] std::size_t Waiting() const { return pending_.size() + pendingSizes_.size(); }
    // How long one frame may wait for the rasterizer in all, where frames are watched.
    static constexpr std::chrono::milliseconds FrameWait{8};

    // The pixels Get would make a texture of, placeholder included.
    [[nodiscard]] RgbaImage LoadPixels(const std::string& path, Vector2 pixelSize);

    // The frame being drawn (counted by BeginFrame).
    [[nodiscard]] std::uint64_t Frame() const { return frame_; }
    // Lets go of every picture not drawn since the given frame (a screen that is gone),
    // and hands the freed memory back; the pixels let go.
    std::size_t DropUnusedSince(std::uint64_t frame);
    // Freed pixels past this many bytes are handed back to the system at once.
    static constexpr std::size_t ReturnToSystemBytes = std::size_t{1} << 20;
    // Pictures of at least this many pixels (a window's background) are large.
    static constexpr std::size_t LargePixels = ReturnToSystemBytes / 4;

    [[nodiscard]] std::size_t Count() const { return entries_.size(); }
    // The pixels kept: the pictures' and those of the copies made of them (as counted at
    // the last BeginFrame or Store).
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
        std::size_t counted = 0;  // its pixels and its copies' as last counted in pixels_
    };
    struct Pending {
        std::string path;
        int width = 0;
        int height = 0;
        std::shared_ptr<PictureRequests::Job> job;
        std::uint64_t askedInFrame = 0;
    };
    void Trim();
    // Counts again the copies the renderer made of the pictures since they were counted.
    void RecountCopies();
    // Lets go of the large pictures not drawn since the given frame.
    std::size_t DropLargeUnusedSince(std::uint64_t frame);
    // Before a large picture is made: in a new screen's first frame, the large pictures
    // of the screen before that this frame has not drawn (yet) go first.
    void MakeRoomFor(int width, int height);

    [[nodiscard]] static bool IsSvg(const std::string& path);
    RgbaImage Failed(const std::string& path, const std::string& reason, int width, int height);
    // How long a picture may be waited for now.
    [[nodiscard]] PictureRequests::Clock::time_point Deadline() const;
    // The texture of an answered request (the placeholder when it failed).
    std::shared_ptr<Texture> Answered(const std::string& key, const Pending& pending);
    // Drawn in place of a picture on its way: nothing.
    std::shared_ptr<Texture> Nothing();
    std::shared_ptr<Texture> Lookup(const std::string& key);
    std::shared_ptr<Texture> Store(const std::string& key, std::shared_ptr<Texture> texture);

    IRenderer& renderer_;
    std::size_t capacity_;
    std::size_t pixelCapacity_;
    std::size_t pixels_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t screenFrame_ = 0;  // the frame a new screen was first drawn in
    std::size_t droppedEarly_ = 0;   // pixels that frame let go before its end
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::unordered_set<std::string> failed_;  // files already reported
    std::unordered_map<std::string, std::optional<Vector2>> naturalSizes_;
    std::unordered_map<std::string, Pending> pending_;  // by sized key
    std::unordered_map<std::string, Pending> pendingSizes_;  // by path
    std::shared_ptr<Texture> nothing_;
    bool live_;  // frames are watched as they are made
    PictureRequests::Clock::time_point frameDeadline_{};
    bool reportedGivingUp_ = false;
};

} // namespace Engine
