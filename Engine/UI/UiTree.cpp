/*
 * Reads each canvas's kept draw list and tests pointer positions against it. Hits are gathered in
 * exactly the reverse of drawing order, so the first one is what the player sees on top.
 */
#include "Engine/UI/UiTree.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"

namespace Engine {

const std::vector<UiElement>& UiTree::Collect(const Canvas& canvas, Vector2 windowSize) {
    return canvas.DrawList().Elements(canvas, windowSize);
}

std::vector<Graphic*> UiTree::RaycastAll(Vector2 windowPoint, Vector2 windowSize) {
    std::vector<Graphic*> hits;
    const auto canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto& elements = Collect(**canvas, windowSize);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            // The clip is in window pixels, so it is tested before the point is converted; points
            // on its edges count as inside.
            if (it->clip && !(windowPoint.x >= it->clip->x && windowPoint.x <= it->clip->x + it->clip->width &&
                              windowPoint.y >= it->clip->y && windowPoint.y <= it->clip->y + it->clip->height))
                continue;
            // Each graphic tests in its own space, which makes hits right for rotated and scaled
            // controls too.
            const Vector2 local = it->localToWindow.Inverse().Apply(Vector3(windowPoint)).XY();
            if (it->graphic->RaycastLocal(local)) hits.push_back(it->graphic);
        }
    }
    return hits;
}

Graphic* UiTree::Raycast(Vector2 windowPoint, Vector2 windowSize) {
    const auto hits = RaycastAll(windowPoint, windowSize);
    return hits.empty() ? nullptr : hits.front();
}

} // namespace Engine
