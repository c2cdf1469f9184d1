/*
 * Holds what graphics share: the drawn colour, the cached rectangle look-up, the colour part of
 * the look hash and a rectangular hit test.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/LookHash.h"
#include "Engine/UI/RectTransform.h"

namespace Engine {

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color * tint_;
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::Rect() const { return rect_.In(GetSceneObject()); }

void Graphic::HashLook(LookHash& hash) const {
    hash.Add(color);
    hash.Add(tint_);
}

// Points on the edges count as hits; without a rectangle nothing does.
bool Graphic::RaycastLocal(Vector2 p) const {
    const auto* rect = Rect();
    if (!rect) return false;
    const Engine::Rect r = rect->LocalRect();
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace Engine
