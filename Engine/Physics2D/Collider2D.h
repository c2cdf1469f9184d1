#pragma once
// Shapes on world objects that pointer hits can find. The shape lives in the object's
// local space (offset, size or radius), so the object's world transform (position,
// rotation, scale, parents) applies to it.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"

#include <vector>

namespace Engine {

class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vector2 offset{};

    // Whether the world point lies inside the shape.
    [[nodiscard]] bool OverlapPoint(Vector2 worldPoint) const;

    // Active and enabled colliders, in the order they were enabled.
    [[nodiscard]] static const std::vector<Collider2D*>& Enabled();

protected:
    void OnEnable() override;
    void OnDisable() override;
    [[nodiscard]] virtual bool ContainsLocal(Vector2 localPoint) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size{1.0f, 1.0f};

protected:
    [[nodiscard]] bool ContainsLocal(Vector2 p) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    [[nodiscard]] bool ContainsLocal(Vector2 p) const override;
};

} // namespace Engine
