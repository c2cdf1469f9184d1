#pragma once
// Point queries against the enabled 2D colliders.
#include "Engine/Core/Math.h"

#include <vector>

namespace Engine {

class Collider2D;

class Physics2D {
public:
    // The topmost collider at the world point, or null: the one whose object draws
    // on top (highest sprite sorting order), later enabled ones first among equals.
    [[nodiscard]] static Collider2D* OverlapPoint(Vector2 worldPoint);
    // Every collider at the point, topmost first.
    [[nodiscard]] static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
};

} // namespace Engine
