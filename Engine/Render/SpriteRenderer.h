#pragma once
// A picture placed in the world by its object's transform. SVG pictures are rasterized
// at the pixel size they cover on screen, so they stay sharp at any zoom; the quad is
// drawn as two triangles, so rotation, scale and shear of the transform all apply.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Render/IRenderer.h"

namespace Engine {

class Camera;
class LookHash;
class PictureCache;

struct Sprite {
    std::string picture{};              // SVG or PNG file; ignored when texture is set; neither: a plain rectangle
    std::shared_ptr<Texture> texture{}; // a ready texture instead of a picture file
    Vector2 size{1.0f, 1.0f};           // world units at scale 1
    Vector2 pivot{0.5f, 0.5f};          // 0..1 from the bottom left; the object's position sits here
};

class SpriteRenderer : public Component {
public:
    ~SpriteRenderer() override;

    std::optional<Sprite> sprite;
    Color color = Color::White();
    int sortingOrder = 0;  // higher draws later, on top
    bool flipX = false;
    bool flipY = false;

    // Draws with the camera onto the renderer's output; nothing without a sprite, a
    // rectangle of the colour for a sprite without picture and texture.
    void Draw(IRenderer& renderer, const Camera& camera, PictureCache& pictures) const;
    // Adds everything its drawing depends on besides where it is.
    void HashLook(LookHash& hash) const;

    // Enabled sprite renderers in drawing order: by sorting order, then by the order
    // they were enabled.
    [[nodiscard]] static std::vector<SpriteRenderer*> InDrawOrder();
    // Draws every enabled sprite renderer in drawing order.
    static void DrawAll(IRenderer& renderer, const Camera& camera, PictureCache& pictures);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
