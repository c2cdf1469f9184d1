/*
 * Colliders enter one shared list when enabled and leave it when disabled or destroyed; a point is
 * tested by moving it into the object's local space, where each shape does its own check.
 */
#include "Engine/Physics2D/Collider2D.h"

#include "Engine/Core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}
} // namespace

Collider2D::~Collider2D() { std::erase(Registry(), this); }

void Collider2D::OnEnable() {
    auto& all = Registry();
    // A second enable without a disable between adds no duplicate and keeps the place in the
    // order.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Collider2D::OnDisable() { std::erase(Registry(), this); }

const std::vector<Collider2D*>& Collider2D::Enabled() { return Registry(); }

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    const Affine2D toLocal = GetTransform().WorldToLocal();
    const Vector3 local = toLocal.Apply(Vector3{worldPoint.x, worldPoint.y, 0});
    return ContainsLocal(Vector2{local.x, local.y} - offset);
}

// Negative sizes count by magnitude and the edges are inside: a size.x of 1 covers -0.5 to 0.5.
bool BoxCollider2D::ContainsLocal(Vector2 p) const {
    return std::fabs(p.x) <= std::fabs(size.x) / 2.0f && std::fabs(p.y) <= std::fabs(size.y) / 2.0f;
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.Magnitude() <= std::fabs(radius); }

} // namespace Engine
