#pragma once
// The triangles of a partly filled image: a horizontal fill shows a strip from one
// side, a radial fill a sector swept around the centre. Positions are in the image's
// local space (y up); uv runs 0..1 over the rectangle with v = 0 at the top.
#include "Engine/Core/Math.h"
#include "Engine/Render/IRenderer.h"

#include <vector>

namespace Engine {

enum class FillMethod { None, Horizontal, Radial360 };
// Horizontal fills start at Left or Right; radial fills start their sweep at the
// middle of that side.
enum class FillOrigin { Left, Right, Bottom, Top };

class FillGeometry {
public:
    // Three vertices per triangle; empty for an amount of 0 or an empty rectangle.
    [[nodiscard]] static std::vector<Vertex> Build(const Rect& rect, FillMethod method, float amount, FillOrigin origin,
                                                   bool clockwise, Color color);
    // The area the triangles cover (for checks and tests).
    [[nodiscard]] static float Area(const std::vector<Vertex>& triangles);
};

} // namespace Engine
