#pragma once
// Walks the canvases the way they are drawn: hierarchy order, inactive subtrees
// skipped, canvas groups and masks applied. Drawing and pointer hits share it, so a
// control is hittable exactly where it is drawn. What each canvas draws is kept
// between calls (UiDrawList) until something that changes it changes.
#include "Engine/Core/Math.h"
#include "Engine/UI/UiDrawList.h"

#include <vector>

namespace Engine {

class Canvas;
class Graphic;

class UiTree {
public:
    // The graphics of one canvas in drawing order.
    [[nodiscard]] static const std::vector<UiElement>& Collect(const Canvas& canvas, Vector2 windowSize);
    // Raycast targets under a window point, topmost first, over every canvas.
    [[nodiscard]] static std::vector<Graphic*> RaycastAll(Vector2 windowPoint, Vector2 windowSize);
    [[nodiscard]] static Graphic* Raycast(Vector2 windowPoint, Vector2 windowSize);
};

} // namespace Engine
