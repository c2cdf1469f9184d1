/*
 * Moves an object to the point at a fraction of a spline and, if asked, turns it about z along the
 * path's direction there.
 */
#include "Infrastructure/Characters/Movement/SplinePositionConstraint2D.h"

#include "Engine/Core/Math.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters::Movement {

void SplinePositionConstraint2D::Apply() {
    const auto* path = spline.Get();
    if (!path) return;
    // The initial fraction of -1 becomes 0 here, the start of an open path.
    if (!path->path.IsClosed()) percentage = Engine::Mathf::Clamp01(percentage);
    // Never set means this object; set but destroyed means nothing to place.
    const bool ownObject = target == Engine::Ref<Engine::SceneObject>();
    Engine::SceneObject* placed = ownObject ? &GetSceneObject() : target.Get();
    if (!placed) return;
    Engine::Transform& transform = placed->GetTransform();
    transform.SetPosition(path->EvaluatePosition(percentage));
    if (!faceDirection) return;
    const Engine::Vector3 direction = path->EvaluateDirection(percentage);
    Engine::Vector3 euler = transform.EulerAngles();
    // Only z is replaced, so any tilt about x and y stays. A direction of (0, 1) gives 90 degrees.
    euler.z = std::atan2(direction.y, direction.x) * Engine::Mathf::Rad2Deg;
    transform.SetEulerAngles(euler);
}

} // namespace Hollowpine::Infrastructure::Characters::Movement
