/*
 * Converts points between window pixels and canvas units, with both directions built on one
 * uniform scale and a centring offset.
 */
#include "Engine/Input/ScreenMapping.h"

#include <algorithm>

namespace Engine {

float ScreenMapping::Scale() const {
    if (reference.x <= 0 || reference.y <= 0) return 1.0f;
    return std::min(window.x / reference.x, window.y / reference.y);
}

Vector2 ScreenMapping::Offset() const {
    const float s = Scale();
    return {(window.x - reference.x * s) / 2.0f, (window.y - reference.y * s) / 2.0f};
}

// A 960 x 1080 window gives scale 0.5 and offset (0, 270), so window point (0, 270) maps to canvas
// (-960, 540).
Vector2 ScreenMapping::WindowToCanvas(Vector2 p) const {
    const float s = Scale();
    // No inverse exists at scale 0, so the origin is returned.
    if (s <= 0) return {};
    const Vector2 o = Offset();
    return {(p.x - o.x) / s - reference.x / 2.0f, reference.y / 2.0f - (p.y - o.y) / s};
}

Vector2 ScreenMapping::CanvasToWindow(Vector2 p) const {
    const float s = Scale();
    const Vector2 o = Offset();
    return {o.x + (p.x + reference.x / 2.0f) * s, o.y + (reference.y / 2.0f - p.y) * s};
}

Rect ScreenMapping::ViewportInWindow() const {
    const float s = Scale();
    const Vector2 o = Offset();
    return {o.x, o.y, reference.x * s, reference.y * s};
}

} // namespace Engine
