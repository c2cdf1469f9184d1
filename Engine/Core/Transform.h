#pragma once
// Position, rotation and scale of a scene object, local to its parent.
// The world is 2D with depth: rotation turns about the z axis; x and y angles are
// kept for completeness but do not change where things are drawn.
#include "Engine/Core/Math.h"

#include <cstdint>

namespace Engine {

class SceneObject;

// Counts the changes that can alter what a scene shows, so that drawing can tell a still
// scene from a changed one without walking it. Both counts only ever grow.
class SceneChanges {
public:
    // Transforms set to a different value.
    [[nodiscard]] static std::uint64_t TransformVersion() { return transforms_; }
    // The shape of the tree: objects and components turned on or off, added, removed,
    // moved to another parent or to another place among their siblings.
    [[nodiscard]] static std::uint64_t HierarchyVersion() { return hierarchy_; }
    static void TransformChanged() { ++transforms_; }
    static void HierarchyChanged() { ++hierarchy_; }

private:
    static inline std::uint64_t transforms_ = 0;
    static inline std::uint64_t hierarchy_ = 0;
};

// A 2D affine map (rotation, scale, translation) plus a depth offset.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    [[nodiscard]] Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    [[nodiscard]] Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    [[nodiscard]] Affine2D operator*(const Affine2D& o) const;
    [[nodiscard]] Affine2D Inverse() const;
    static Affine2D Compose(Vector3 position, float rotationDegrees, Vector3 scale);
};

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}

    [[nodiscard]] Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position) { Change(localPosition_, position); }
    [[nodiscard]] Vector3 LocalEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vector3 euler) { Change(localEuler_, euler); }
    [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) { Change(localScale_, scale); }

    [[nodiscard]] Vector3 Position() const;
    void SetPosition(Vector3 position);
    // World rotation about z, in degrees.
    [[nodiscard]] Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 euler);
    [[nodiscard]] Vector3 LossyScale() const;

    [[nodiscard]] Affine2D LocalMatrix() const;
    [[nodiscard]] Affine2D LocalToWorld() const;
    [[nodiscard]] Affine2D WorldToLocal() const { return LocalToWorld().Inverse(); }
    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const { return LocalToWorld().Apply(local); }
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const { return WorldToLocal().Apply(world); }

    [[nodiscard]] SceneObject& Owner() const { return *owner_; }
    [[nodiscard]] Transform* Parent() const;

private:
    // Writing the same value again is no change (a follower that sets its place every
    // frame keeps a still screen still).
    static void Change(Vector3& field, Vector3 value) {
        if (field == value) return;
        field = value;
        SceneChanges::TransformChanged();
    }

    SceneObject* owner_;
    Vector3 localPosition_{};
    Vector3 localEuler_{};
    Vector3 localScale_{1, 1, 1};
};

} // namespace Engine
