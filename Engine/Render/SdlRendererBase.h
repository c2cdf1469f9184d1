#pragma once
// The drawing shared by the window and the headless backends: everything goes through
// one SDL_Renderer. A null renderer draws nothing (headless without a surface).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "Engine/Render/IRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;

namespace Engine {

struct TurnedQuad;

class SdlRendererBase : public IRenderer {
public:
    ~SdlRendererBase() override;

    void BeginFrame() override;
    void Clear(Color color) override;
    void DrawTexture(const Texture& texture, const TextureDraw& draw) override;
    void FillRect(const Rect& rect, Color color) override;
    void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {}) override;
    void PushClipRect(const Rect& rect) override;
    void PopClipRect() override;
    void EndFrame() override;
    [[nodiscard]] std::uint64_t PresentCount() const override { return presents_; }

    [[nodiscard]] Size OutputSize() const override;
    [[nodiscard]] RgbaImage ReadPixels() const override;
    [[nodiscard]] std::shared_ptr<Texture> CreateTexture(const RgbaImage& image, TextureOptions options = {}) override;
    [[nodiscard]] std::shared_ptr<Texture> CreateTextureFromArgb(std::vector<std::uint32_t> argb, int width, int height,
                                                                 TextureOptions options = {}) override;

    [[nodiscard]] SDL_Renderer* Handle() const { return renderer_; }

protected:
    SdlRendererBase() = default;
    // Takes ownership of renderer (may be null). target is the surface a software renderer
    // draws into, when the backend owns one: plain fills and copies are then written into
    // it directly, with the same arithmetic as SDL's blitters but several pixels at a time.
    void Attach(SDL_Renderer* renderer, SDL_Surface* target = nullptr);
    // Destroys the SDL renderer; textures still held become inert.
    void Detach();
    // The surface the software renderer draws into now (a window's surface is made anew
    // when the window is resized); null draws everything through SDL.
    void Retarget(SDL_Surface* target);
    [[nodiscard]] bool DrawsDirectly() const { return target_ != nullptr; }
    // Shows what was drawn (the frame's end, after the pending clear is written).
    virtual void Present();

private:
    void DropScratch();
    void ApplyClip();
    // The texture to draw for this tint: a tinted copy on software renderers (tint then
    // becomes white), the texture itself otherwise.
    const Texture& ForTint(const Texture& texture, Color& tint);
    void DrawTurned(const Texture& texture, const TurnedQuad& quad);
    // A clear is written lazily, where something is drawn next: pixels that an opaque
    // fill covers first are never written twice. SettleClear writes (or, for write false,
    // only forgets) the pending clear in x0..x1, y0..y1 (already clipped to the target);
    // ApplyPendingClear writes all of it that is left.
    void SettleClear(int x0, int y0, int x1, int y1, bool write) const;
    void ApplyPendingClear() const;
    // Before SDL draws within the rectangle (pixels, not yet clipped).
    void SettleClearFor(float x0, float y0, float x1, float y1) const;
    void DirectFill(int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a);
    void DirectCopy(const Texture& texture, int sx, int sy, int w, int h, int dx, int dy, SDL_Color tint);
    SDL_Texture* MakeSdlTexture(const std::uint32_t* argb, int width, int height, bool smooth);
    // Plain triangles of one colour into the target: each is drawn by SDL once into a
    // scratch surface (moved by whole pixels, so the same pixels are covered) and from
    // then on blended from there as SDL blends its triangles. False when SDL must draw
    // them itself.
    bool DrawTrianglesDirect(const std::vector<SDL_Vertex>& vertices, std::span<const int> indices);
    // The scratch surface the triangles are drawn into, at least this large.
    bool EnsureScratch(int width, int height);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* target_ = nullptr;  // drawn into directly when set (software, ARGB8888 or XRGB8888)
    Size targetSize_;                // and what it was when it was set: a new window surface may
    void* targetPixels_ = nullptr;   // reuse the old one's address
    // The part of the target that may be drawn: the clip in force within the surface.
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    // The clear not written yet, and for each row of the target the column ranges it
    // still has to be written to.
    mutable std::optional<std::uint32_t> pendingClear_;
    mutable std::vector<std::vector<std::pair<int, int>>> uncleared_;

    // Triangles drawn before, by corners and colour, with where their pixels go.
    struct TriangleKey {
        std::array<std::uint32_t, 7> bits{};  // the corners' coordinates, bit for bit, and the colour
        friend bool operator==(const TriangleKey&, const TriangleKey&) = default;
    };
    struct TriangleKeyHash {
        std::size_t operator()(const TriangleKey& key) const;
    };
    struct TrianglePixels {
        int x = 0, y = 0;
        std::shared_ptr<Texture> pixels;  // null when the triangle covers no pixel
    };
    std::unordered_map<TriangleKey, TrianglePixels, TriangleKeyHash> triangles_;
    std::size_t trianglePixelCount_ = 0;  // kept in triangles_, bounded
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* scratchRenderer_ = nullptr;
    std::shared_ptr<int> alive_;
    std::vector<Rect> clipStack_;
    std::vector<std::uint32_t> tintedRow_;  // scratch for tinted copies
    bool clippedAway_ = false;  // the clip in force is empty: nothing may be drawn
    bool software_ = false;
    std::uint64_t presents_ = 0;
};

} // namespace Engine
