#pragma once
// Walks the canvases the way they are drawn: hierarchy order, inactive subtrees
// skipped, canvas groups and masks applied. Drawing and pointer hits share it, so a
// control is hittable exactly where it is drawn.
#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"

#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class Graphic;

struct UiElement {
    Graphic* graphic = nullptr;
    Affine2D localToWindow{};
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;  // window pixels, from masks above
};

class UiTree {
public:
    // The graphics of one canvas in drawing order.
    [[nodiscard]] static std::vector<UiElement> Collect(Canvas& canvas, Vector2 windowSize);
    // Raycast targets under a window point, topmost first, over every canvas.
    [[nodiscard]] static std::vector<Graphic*> RaycastAll(Vector2 windowPoint, Vector2 windowSize);
    [[nodiscard]] static Graphic* Raycast(Vector2 windowPoint, Vector2 windowSize);
};

} // namespace Engine
