#include "Engine/UI/UiTree.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {
namespace {

struct WalkState {
    Affine2D matrix;
    float alpha = 1.0f;
    bool blocks = true;
    std::optional<Rect> clip;
};

Rect WindowBounds(const Affine2D& m, const Rect& r) {
    const Vector2 corners[] = {m.Apply(Vector3{r.x, r.y, 0}).XY(), m.Apply(Vector3{r.x + r.width, r.y, 0}).XY(),
                               m.Apply(Vector3{r.x, r.y + r.height, 0}).XY(),
                               m.Apply(Vector3{r.x + r.width, r.y + r.height, 0}).XY()};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Walk(const SceneObject& node, WalkState state, bool isRoot, std::vector<UiElement>& out) {
    if (!node.IsAlive() || !node.ActiveInHierarchy()) return;
    const auto* rect = node.GetComponent<RectTransform>();
    if (!isRoot) {
        if (rect) rect->Sync();
        state.matrix = state.matrix * node.GetTransform().LocalMatrix();
    }
    for (const auto* group : node.GetComponents<CanvasGroup>()) {
        if (!group->Enabled()) continue;
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        state.blocks = group->ignoreParentGroups ? group->blocksRaycasts : state.blocks && group->blocksRaycasts;
    }
    if (rect && node.GetComponent<RectMask2D>()) {
        const Rect bounds = WindowBounds(state.matrix, rect->LocalRect());
        state.clip = state.clip ? Intersect(*state.clip, bounds) : bounds;
    }
    for (auto* graphic : node.GetComponents<Graphic>())
        if (graphic->Enabled()) out.push_back({graphic, state.matrix, state.alpha, state.blocks, state.clip});
    for (const auto& child : node.Children()) Walk(*child, state, false, out);
}

} // namespace

std::vector<UiElement> UiTree::Collect(Canvas& canvas, Vector2 windowSize) {
    std::vector<UiElement> out;
    WalkState state;
    state.matrix = canvas.CanvasToWindow(windowSize);
    Walk(canvas.GetSceneObject(), state, true, out);
    return out;
}

std::vector<Graphic*> UiTree::RaycastAll(Vector2 windowPoint, Vector2 windowSize) {
    std::vector<Graphic*> hits;
    const auto canvases = Canvas::RootCanvasesInDrawOrder();
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        const auto elements = Collect(**canvas, windowSize);
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            if (!it->graphic->raycastTarget || !it->blocksRaycasts) continue;
            if (it->clip && !(windowPoint.x >= it->clip->x && windowPoint.x <= it->clip->x + it->clip->width &&
                              windowPoint.y >= it->clip->y && windowPoint.y <= it->clip->y + it->clip->height))
                continue;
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
