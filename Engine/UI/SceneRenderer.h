#pragma once
// Draws the scene (a PostLateUpdate system): the world's sprites through the main
// camera (by sorting order, then hierarchy order), then each canvas in hierarchy
// order. By default a frame is drawn and presented only when something visible changed
// since the last one (a transform, an active flag, a picture, a text, a colour, a
// layout, a particle effect in flight, the window's size or an exposed window); a
// still screen presents nothing, and nothing is presented before the first frame with
// something to draw. Where the renderer can show part of a frame (the software window)
// and only pictures changed (a blink, a hand that bobs), only the rectangle they covered
// before and cover now is drawn again and shown. Works with the window renderer and with the headless
// software surface (screenshots). Create it after the Application: a new run clears
// the systems.
#include "Engine/Core/Math.h"
#include "Engine/Reactive/Disposable.h"

#include "Engine/Render/FontLibrary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class IRenderer;
class PictureCache;
class FontLibrary;
class TextRenderer;
class SpriteRenderer;
class ParticleSystem;

enum class DrawMode {
    OnChange,    // frames in which something visible changed
    EveryFrame,  // every frame (benchmarks of the drawing itself)
    OnRequest,   // only when RenderFrame() is called
};

struct SceneRendererOptions {
    DrawMode mode = DrawMode::OnChange;
    FontFamilies fonts{};  // the families of each writing system
};

class SceneRenderer {
public:
    explicit SceneRenderer(IRenderer& renderer, SceneRendererOptions options = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The renderer of the run, or null.
    [[nodiscard]] static SceneRenderer* Current();

    // Draws and presents one frame now: world, then canvases.
    void RenderFrame();
    // Makes the next frame draw even when nothing it can see changed (a texture whose
    // pixels were replaced, for example).
    void Invalidate() { invalidated_ = true; }
    // Whether something visible changed since the last drawn frame.
    [[nodiscard]] bool NeedsDrawing();
    // Frames drawn and presented so far.
    [[nodiscard]] std::uint64_t DrawnFrames() const { return drawnFrames_; }
    // Writes the last drawn frame as PNG; false when the renderer keeps no pixels.
    bool SaveFramePng(const std::string& path) const;

    [[nodiscard]] IRenderer& Renderer() const { return renderer_; }
    [[nodiscard]] PictureCache& Pictures() const { return *pictures_; }
    [[nodiscard]] FontLibrary& Fonts() const { return *fonts_; }
    [[nodiscard]] TextRenderer& Text() const { return *text_; }
    [[nodiscard]] Vector2 WindowSize() const;

private:
    // A sprite or a particle effect of the world, with its drawing order.
    struct WorldDrawable {
        const SpriteRenderer* sprite = nullptr;
        const ParticleSystem* particles = nullptr;
    };

    // A graphic as it was drawn: what it looked like and the window pixels it covered.
    // Only plain images stay inside their rectangle (text may overflow it): the others
    // are not exact, and a change of one draws the whole frame.
    struct DrawnElement {
        const void* graphic = nullptr;
        std::uint64_t look = 0;
        Rect bounds{};
        bool exact = false;
    };

    void Tick();
    void DrawWorld();
    // With an area, only the exact graphics that reach into it are drawn (the clip in force
    // keeps the rest out anyway).
    void DrawCanvases(const std::optional<Rect>& area = std::nullopt);
    void CollectDrawn(std::vector<DrawnElement>& out);
    // The window pixels to draw again when only that changed since the last frame drawn;
    // nothing when the whole frame must be drawn.
    [[nodiscard]] std::optional<Rect> ChangedArea();
    void RenderArea(const Rect& area);
    void EnsureWorldCollected();
    // Whether a camera or a canvas element would be drawn.
    [[nodiscard]] bool HasAnythingToDraw();
    // A hash of everything the picture depends on; animating is set when particles are
    // in flight (they move every frame).
    [[nodiscard]] std::uint64_t Look(bool& animating);

    IRenderer& renderer_;
    SceneRendererOptions options_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextRenderer> text_;
    Disposable system_;
    Disposable sceneLoaded_;
    bool screenChanged_ = false;  // a scene was loaded since the last frame drawn
    bool contentDrawn_ = false;   // a frame with something in it was drawn

    std::vector<WorldDrawable> world_;  // hierarchy order
    std::uint64_t worldCollectedAt_ = ~std::uint64_t{0};
    const void* worldScenes_[2] = {nullptr, nullptr};
    std::vector<WorldDrawable> sorted_;  // scratch for the drawing order
    std::optional<std::uint64_t> drawnLook_;
    bool invalidated_ = false;
    std::uint64_t drawnFrames_ = 0;
    std::vector<DrawnElement> drawnElements_;  // of the last frame drawn
    std::vector<DrawnElement> currentElements_;  // scratch
    std::uint64_t drawnBackdrop_ = 0;  // the camera and the window the last frame had
};

// Saves what the renderer shows now as a PNG file; false without pixels.
bool SaveFramePng(const IRenderer& renderer, const std::string& path);

} // namespace Engine
