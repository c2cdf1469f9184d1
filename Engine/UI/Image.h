#pragma once
// A picture (or a plain colour) filling its rectangle, optionally partly filled
// (horizontal strip or radial sector), optionally keeping the picture's aspect.
#include "Engine/UI/FillGeometry.h"
#include "Engine/UI/Graphic.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {

class Texture;

// A picture for the user interface: an SVG or PNG file, or a ready texture, with an
// optional tint of its own.
struct UiSprite {
    std::string picture;
    std::shared_ptr<Texture> texture;
    Color tint = Color::White();
    friend bool operator==(const UiSprite& a, const UiSprite& b) {
        return a.picture == b.picture && a.texture == b.texture && a.tint == b.tint;
    }
};

class Image : public Graphic {
public:
    std::optional<UiSprite> sprite;  // none: the rectangle is filled with the colour
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetSprite(std::string picture) { sprite = UiSprite{std::move(picture), nullptr, Color::White()}; }
    void SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }
    // Sizes the rectangle to the picture's own size; false when it cannot be read.
    bool SetNativeSize();

    // The rectangle drawn into, in local space (smaller than the object's when keeping the aspect).
    [[nodiscard]] Engine::Rect DrawnRect() const;
    // The triangles this image draws now, in local space.
    [[nodiscard]] std::vector<Vertex> BuildGeometry(Color color) const;

    void HashLook(LookHash& hash) const override;
    void Draw(const UiDrawContext& context) override;

private:
    [[nodiscard]] std::optional<Vector2> PictureSize() const;
};

} // namespace Engine
