/*
 * Derives world values from local ones by walking up the parents on each call; nothing is cached,
 * so a parent's change shows at once. The world setters convert a value back to local through the
 * same chain.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/SceneObject.h"

#include <cmath>

namespace Engine {

// The right-hand map is applied first, so parent * local takes a local point to the world. Depth
// only adds.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    Affine2D r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    r.tz = tz + o.tz;
    return r;
}

Affine2D Affine2D::Inverse() const {
    const float det = a * d - b * c;
    Affine2D r;
    // A map squashed flat, such as one with a zero scale, has no inverse; only its translation is
    // undone.
    if (std::fabs(det) < 1e-12f) {
        r.tx = -tx;
        r.ty = -ty;
        r.tz = -tz;
        return r;
    }
    const float inv = 1.0f / det;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // The offset goes through the inverted part: scale 2 with tx 6 gives 0.5 and -3, so 10 maps
    // back to 2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    r.tz = -tz;
    return r;
}

Affine2D Affine2D::Compose(Vector3 position, float rotationDegrees, Vector3 scale) {
    const float radians = rotationDegrees * Mathf::Deg2Rad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, position.z};
}

Transform* Transform::Parent() const {
    auto* parent = owner_->Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

Affine2D Transform::LocalMatrix() const { return Affine2D::Compose(localPosition_, localEuler_.z, localScale_); }

Affine2D Transform::LocalToWorld() const {
    const auto* parent = Parent();
    return parent ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vector3 Transform::Position() const {
    const auto* parent = Parent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
    const auto* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

// Angles can simply be added because the maps rotate about z alone.
Vector3 Transform::EulerAngles() const {
    const auto* parent = Parent();
    return parent ? parent->EulerAngles() + localEuler_ : localEuler_;
}

void Transform::SetEulerAngles(Vector3 euler) {
    const auto* parent = Parent();
    SetLocalEulerAngles(parent ? euler - parent->EulerAngles() : euler);
}

Vector3 Transform::LossyScale() const {
    const auto* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

} // namespace Engine
