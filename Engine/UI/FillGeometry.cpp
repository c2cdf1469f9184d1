/*
 * Builds the triangle list for a full, strip or radial fill of a rectangle. Build clamps the
 * amount and picks the shape; the strip and the full rectangle go through Quad, the radial fill
 * through a fan of triangles around the centre. Every vertex passes through Corner, which takes
 * its uv from the whole rectangle, so a partial fill cuts the picture instead of squeezing it.
 */
#include "Engine/UI/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Vertex Corner(const Rect& r, Vector2 p, Color color) {
    const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
    // Flips y: the bottom edge gives v = 1 and the top edge v = 0.
    const float v = r.height != 0 ? 1.0f - (p.y - r.y) / r.height : 0;
    return {p, color, {u, v}};
}

void Quad(std::vector<Vertex>& out, const Rect& full, const Rect& part, Color color) {
    const Vector2 bl{part.x, part.y}, tl{part.x, part.y + part.height}, tr{part.x + part.width, part.y + part.height},
        br{part.x + part.width, part.y};
    for (Vector2 p : {tl, tr, br, tl, br, bl}) out.push_back(Corner(full, p, color));
}

// Degrees run counterclockwise from the positive x axis, with y up.
float StartAngle(FillOrigin origin) {
    switch (origin) {
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
    case FillOrigin::Bottom: return 270.0f;
    }
    return 90.0f;
}

// Where a ray from the centre at this angle (degrees) leaves the rectangle.
Vector2 Boundary(const Rect& r, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(rad), std::sin(rad)};
    const float hw = r.width / 2.0f, hh = r.height / 2.0f;
    // A direction almost parallel to an axis never meets the sides along it, so a huge distance
    // lets the other axis decide. For a 200 x 100 rectangle at 45 degrees, tx is about 141 and ty
    // about 71, so the ray leaves at the centre plus (50, 50).
    const float tx = std::fabs(d.x) > 1e-7f ? hw / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-7f ? hh / std::fabs(d.y) : 1e30f;
    const float t = std::min(tx, ty);
    return r.Center() + d * t;
}

float Wrap360(float degrees) {
    // fmod keeps the sign, so -90 has to become 270.
    float w = std::fmod(degrees, 360.0f);
    return w < 0 ? w + 360.0f : w;
}

} // namespace

std::vector<Vertex> FillGeometry::Build(const Rect& rect, FillMethod method, float amount, FillOrigin origin, bool clockwise,
                                        Color color) {
    std::vector<Vertex> out;
    amount = Mathf::Clamp01(amount);
    if (rect.width == 0 || rect.height == 0 || (method != FillMethod::None && amount <= 0.0f)) return out;
    if (method == FillMethod::None) {
        Quad(out, rect, rect, color);
        return out;
    }
    if (method == FillMethod::Horizontal) {
        Rect part = rect;
        part.width = rect.width * amount;
        // Keeps the right edge fixed: with x = 0, width 200 and amount 0.25 the strip runs from
        // 150 to 200.
        if (origin == FillOrigin::Right) part.x = rect.x + rect.width - part.width;
        Quad(out, rect, part, color);
        return out;
    }
    // Radial: a fan from the centre, split at the corners so each piece stays on one edge.
    const float start = StartAngle(origin);
    const float sweep = amount * 360.0f;
    const float hw = rect.width / 2.0f, hh = rect.height / 2.0f;
    std::vector<float> offsets{0.0f};
    // Corner angles are turned into offsets from the start in the sweep direction. For a square
    // filled clockwise from the top by 0.5, the offsets are 45, 315, 225 and 135; those below the
    // sweep of 180 stay, giving pieces 0-45, 45-135 and 135-180.
    for (const Vector2 corner : {Vector2{hw, hh}, Vector2{-hw, hh}, Vector2{-hw, -hh}, Vector2{hw, -hh}}) {
        const float angle = std::atan2(corner.y, corner.x) * Mathf::Rad2Deg;
        const float offset = clockwise ? Wrap360(start - angle) : Wrap360(angle - start);
        // A corner at either end of the sweep would add a triangle without area.
        if (offset > 1e-4f && offset < sweep - 1e-4f) offsets.push_back(offset);
    }
    offsets.push_back(sweep);
    std::sort(offsets.begin(), offsets.end());
    const Vector2 centre = rect.Center();
    for (std::size_t i = 0; i + 1 < offsets.size(); ++i) {
        const float a0 = clockwise ? start - offsets[i] : start + offsets[i];
        const float a1 = clockwise ? start - offsets[i + 1] : start + offsets[i + 1];
        out.push_back(Corner(rect, centre, color));
        out.push_back(Corner(rect, Boundary(rect, a0), color));
        out.push_back(Corner(rect, Boundary(rect, a1), color));
    }
    return out;
}

float FillGeometry::Area(const std::vector<Vertex>& t) {
    float area = 0;
    // Three vertices per step; the absolute value makes the winding irrelevant, which differs
    // between clockwise and counterclockwise fans.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const Vector2 a = t[i].position, b = t[i + 1].position, c = t[i + 2].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0f;
    }
    return area;
}

} // namespace Engine
