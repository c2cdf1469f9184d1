#pragma once
// The base of everything a canvas draws (images, texts). A graphic fills its
// object's RectTransform; it is hit by the pointer where it is drawn when it is a
// raycast target.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/FoundComponent.h"

namespace Engine {

class IRenderer;
class LookHash;
class PictureCache;
class TextRenderer;
class RectTransform;

// What a graphic needs to draw itself.
struct UiDrawContext {
    IRenderer& renderer;
    PictureCache* pictures = nullptr;
    TextRenderer* text = nullptr;
    Affine2D localToWindow{};  // the graphic's local space to window pixels
    float alpha = 1.0f;        // from the canvas groups above
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    // A multiplier set by selectables (normal, pressed, disabled colours).
    [[nodiscard]] Color TransitionTint() const { return tint_; }
    void SetTransitionTint(Color tint) { tint_ = tint; }
    // color x tint, with the groups' alpha applied.
    [[nodiscard]] Color DrawColor(float groupAlpha) const;

    // The object's rectangle; null when it has none.
    [[nodiscard]] RectTransform* Rect() const;

    // Adds everything its drawing depends on besides where it is (colours, picture,
    // text, ...): the screen is drawn again only when this changes.
    virtual void HashLook(LookHash& hash) const;
    virtual void Draw(const UiDrawContext& context) = 0;
    // Whether a point in the object's local space hits the graphic.
    [[nodiscard]] virtual bool RaycastLocal(Vector2 localPoint) const;

private:
    Color tint_ = Color::White();
    FoundComponent<RectTransform> rect_;
};

} // namespace Engine
