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

// Simple: the picture stretched over the rectangle (or kept in shape, preserveAspect).
// Sliced: the picture's corners keep their shape and size, its edges stretch along and
// its middle both ways, so one rounded picture makes a panel or a button of any shape,
// drawn in one piece (nine parts of one texture that meet without a seam).
enum class ImageType { Simple, Sliced };

class Image : public Graphic {
public:
    std::optional<UiSprite> sprite;  // none: the rectangle is filled with the colour
    ImageType type = ImageType::Simple;
    // Sliced: how much of the picture's width and of its height each corner takes (the
    // same on both sides), and the picture's own width over its height (0: from the
    // picture). The picture is laid at the largest size that fits the rectangle in both
    // directions; its corners are drawn at that size.
    Vector2 sliceCorners{0.3f, 0.3f};
    float slicedPictureAspect = 0.0f;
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
    // Sliced: the size, in local units, the whole picture is laid at (its corners are
    // drawn at this size); the rectangle's own size for a simple image.
    [[nodiscard]] Vector2 SlicedPictureSize() const;
    // The triangles this image draws now, in local space.
    [[nodiscard]] std::vector<Vertex> BuildGeometry(Color color) const;

    void HashLook(LookHash& hash) const override;
    void Draw(const UiDrawContext& context) override;

private:
    [[nodiscard]] std::optional<Vector2> PictureSize() const;
    [[nodiscard]] std::vector<Vertex> SlicedGeometry(Color color) const;
};

} // namespace Engine
