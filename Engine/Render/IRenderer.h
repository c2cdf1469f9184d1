#pragma once
// What the engine draws with. Coordinates are output pixels, origin at the top left,
// y pointing down; rotations are in degrees, clockwise on screen.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Texture.h"

namespace Engine {

enum class Flip { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

[[nodiscard]] constexpr Flip MakeFlip(bool flipX, bool flipY) {
    return static_cast<Flip>((flipX ? 1 : 0) | (flipY ? 2 : 0));
}

struct TextureDraw {
    Rect destination{};
    std::optional<Rect> source{};      // texture pixels; the whole texture when empty
    Color color = Color::White();     // multiplies the texture, alpha included
    float rotation = 0.0f;            // degrees, clockwise
    std::optional<Vector2> pivot{};    // relative to destination's top left; its centre when empty
    Flip flip = Flip::None;
};

// One corner of a triangle for DrawGeometry; uv in 0..1 of the texture.
struct Vertex {
    Vector2 position{};
    Color color = Color::White();
    Vector2 uv{};
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct TextureOptions {
    bool smooth = true;  // linear filtering; false for pixel-exact nearest sampling
};

class IRenderer {
public:
    virtual ~IRenderer() = default;

    // Starts a frame: clip rects are reset.
    virtual void BeginFrame() = 0;
    virtual void Clear(Color color) = 0;
    virtual void DrawTexture(const Texture& texture, const TextureDraw& draw) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
    // Triangles (three indices each, or three vertices each when indices is empty),
    // textured when texture is given. Radial fills and meshes use it.
    virtual void DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {}) = 0;
    // Clipping nests: each pushed rect is intersected with the one in force.
    virtual void PushClipRect(const Rect& rect) = 0;
    virtual void PopClipRect() = 0;
    // Ends the frame and shows it.
    virtual void EndFrame() = 0;
    // Whether a frame may show only a part of itself (SetPresentArea): the software
    // window, which copies to the screen only the pixels that changed.
    [[nodiscard]] virtual bool PresentsPartially() const { return false; }
    // Whether the frames go to a window on the screen (which shows its first present).
    [[nodiscard]] virtual bool IsWindow() const { return false; }
    // The part (window pixels) the next EndFrame shows; the rest stays as it was. Without
    // one, all of the frame is shown.
    virtual void SetPresentArea(std::optional<Rect> area) { (void)area; }
    // A frame with nothing new to show: nothing is drawn or presented. A window whose
    // presents wait for the display waits about as long, so that frames keep its pace.
    virtual void SkipFrame() {}
    // Whether the output lost what it showed since the last call (a window uncovered,
    // resized or shown again): the next frame must be drawn even if nothing changed.
    [[nodiscard]] virtual bool TakeExposed() { return false; }
    // Whether someone watches the frames as they are made (a window): then a frame never
    // waits on a slow picture. Frames no one watches (headless) wait for what they show.
    [[nodiscard]] virtual bool ShowsFramesLive() const { return true; }
    // Frames ended (and shown) so far.
    [[nodiscard]] virtual std::uint64_t PresentCount() const = 0;

    [[nodiscard]] virtual Size OutputSize() const = 0;
    // The current frame's pixels; empty when the renderer keeps no pixels.
    [[nodiscard]] virtual RgbaImage ReadPixels() const = 0;
    // A texture from straight-alpha RGBA pixels; null for an empty image.
    [[nodiscard]] virtual std::shared_ptr<Texture> CreateTexture(const RgbaImage& image, TextureOptions options = {}) = 0;
    // A texture from ARGB8888 words with straight alpha (width * height of them), taken
    // over where the renderer keeps that layout itself; null when empty or mis-sized.
    [[nodiscard]] virtual std::shared_ptr<Texture> CreateTextureFromArgb(std::vector<std::uint32_t> argb, int width, int height,
                                                                         TextureOptions options = {});
};

} // namespace Engine
