#pragma once
// The drawing shared by the window and the headless backends: everything goes through
// one SDL_Renderer. A null renderer draws nothing (headless without a surface).
#include <vector>

#include "Engine/Render/IRenderer.h"

struct SDL_Renderer;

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

    [[nodiscard]] Size OutputSize() const override;
    [[nodiscard]] RgbaImage ReadPixels() const override;
    [[nodiscard]] std::shared_ptr<Texture> CreateTexture(const RgbaImage& image, TextureOptions options = {}) override;

    [[nodiscard]] SDL_Renderer* Handle() const { return renderer_; }

protected:
    SdlRendererBase() = default;
    // Takes ownership of renderer (may be null).
    void Attach(SDL_Renderer* renderer);
    // Destroys the SDL renderer; textures still held become inert.
    void Detach();

private:
    void ApplyClip();
    // The texture to draw for this tint: a tinted copy on software renderers (tint then
    // becomes white), the texture itself otherwise.
    const Texture& ForTint(const Texture& texture, Color& tint);
    void DrawTurned(const Texture& texture, const TurnedQuad& quad);

    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<int> alive_;
    std::vector<Rect> clipStack_;
    bool clippedAway_ = false;
    bool software_ = false;  // the clip in force is empty: nothing may be drawn
};

} // namespace Engine
