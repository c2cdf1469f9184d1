#pragma once
// Draws every frame (a PostLateUpdate system): the world's sprites through the main
// camera (by sorting order, then hierarchy order), then each canvas in hierarchy
// order. Works with the window renderer and with the headless software surface
// (screenshots). Create it after the Application: a new run clears the systems.
#include "Engine/Core/Math.h"
#include "Engine/Reactive/Disposable.h"

#include <memory>
#include <string>

namespace Engine {

class IRenderer;
class PictureCache;
class FontLibrary;
class TextRenderer;

struct SceneRendererOptions {
    bool drawEveryFrame = true;  // false: only RenderFrame() draws (headless runs without pixels)
};

class SceneRenderer {
public:
    explicit SceneRenderer(IRenderer& renderer, SceneRendererOptions options = {});
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The renderer of the run, or null.
    [[nodiscard]] static SceneRenderer* Current();

    // Draws one frame now: world, then canvases.
    void RenderFrame();
    // Writes the last drawn frame as PNG; false when the renderer keeps no pixels.
    bool SaveFramePng(const std::string& path) const;

    [[nodiscard]] IRenderer& Renderer() const { return renderer_; }
    [[nodiscard]] PictureCache& Pictures() const { return *pictures_; }
    [[nodiscard]] FontLibrary& Fonts() const { return *fonts_; }
    [[nodiscard]] TextRenderer& Text() const { return *text_; }
    [[nodiscard]] Vector2 WindowSize() const;

private:
    void DrawWorld();
    void DrawCanvases();

    IRenderer& renderer_;
    std::unique_ptr<PictureCache> pictures_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<TextRenderer> text_;
    Disposable system_;
};

// Saves what the renderer shows now as a PNG file; false without pixels.
bool SaveFramePng(const IRenderer& renderer, const std::string& path);

} // namespace Engine
