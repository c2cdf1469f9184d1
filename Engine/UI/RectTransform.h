#pragma once
// The rectangle of a user-interface object, laid out in its parent's rectangle.
// Anchors (fractions of the parent's rectangle) and the size delta give the size;
// the anchored position is the pivot's offset from the anchor point. The object's
// Transform stays the truth for where it is (so position tweens work on UI objects):
// the anchored position reads and writes its local position. When the parent's
// rectangle changes, the object moves with its anchor point.
// Units are canvas units (y up); a negative x scale mirrors the object and its children.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>

namespace Engine {

class Canvas;

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100.0f, 100.0f};

    [[nodiscard]] Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The rectangle's size in its own units (before its scale).
    [[nodiscard]] Vector2 Size() const;
    // Keeps the anchors and changes the size delta so that the size becomes this.
    void SetSize(Vector2 size);
    // The rectangle in the object's local space (the pivot at the origin).
    [[nodiscard]] Rect LocalRect() const;
    void SetLocalScale(Vector3 scale) { GetTransform().SetLocalScale(scale); }

    // Fills the parent: anchors 0..1, no size delta, no offset.
    void Stretch();
    // Anchors and pivot at one point of the parent (such as {0.5, 1} for top centre).
    void Anchor(Vector2 anchorAndPivot);

    // The top-level canvas above (or on) this object; null outside a canvas.
    [[nodiscard]] Canvas* RootCanvas() const;
    // From this object's local space to its canvas's units.
    [[nodiscard]] Affine2D LocalToCanvas() const;
    [[nodiscard]] Vector2 CanvasToLocal(Vector2 canvasPoint) const;
    [[nodiscard]] bool ContainsCanvasPoint(Vector2 canvasPoint) const;
    // Corners in canvas units: bottom left, top left, top right, bottom right.
    [[nodiscard]] std::array<Vector2, 4> CanvasCorners() const;
    // The centre of the rectangle in canvas units.
    [[nodiscard]] Vector2 CanvasCenter() const;

    // Moves the object with its anchor point if the parent's rectangle has changed.
    void Sync() const;

private:
    // The neighbours the rectangle is laid out with, looked up again only after the tree
    // changed (layout asks for them far more often than the tree changes).
    struct Links {
        std::uint64_t foundAt = std::numeric_limits<std::uint64_t>::max();
        const Canvas* ownRootCanvas = nullptr;     // a top-level canvas on this object
        const RectTransform* parentRect = nullptr;
        const Canvas* parentRootCanvas = nullptr;  // a top-level canvas on the parent, without a rectangle there
        Canvas* rootCanvas = nullptr;              // the top-level canvas above or on this object
    };
    [[nodiscard]] const Links& Linked() const;
    [[nodiscard]] Vector2 AnchorReference() const;
    [[nodiscard]] Rect ParentRect() const;
    mutable std::optional<Vector2> lastReference_;
    mutable Links links_;
};

} // namespace Engine
