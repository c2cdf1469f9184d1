#pragma once
// Draws the scene (a PostLateUpdate system): the world's sprites through the main
// camera (by sorting order, then hierarchy order), then each canvas in hierarchy
// order. By default a frame is drawn and presented only when something visible changed
// since the last one (a transform, an active flag, a picture, a text, a colour, a
// layout, a particle effect in flight, the window's size or an exposed window); a
// still screen presents nothing, and nothing is presented before the first frame with
// something to draw. Works with the window renderer and with the headless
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

    void Tick();
    void DrawWorld();
    void DrawCanvases();
    void EnsureWorldCollected();
    // Whether a sprite, particle effect or canvas element would be drawn.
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
};

// Saves what the renderer shows now as a PNG file; false without pixels.
bool SaveFramePng(const IRenderer& renderer, const std::string& path);

} // namespace Engine
