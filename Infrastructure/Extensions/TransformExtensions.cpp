/*
 * Each setter reads the whole position, swaps one coordinate through the vector overloads and
 * writes it back, so the other two keep their values; world and local positions are handled
 * separately.
 */
#include "Infrastructure/Extensions/TransformExtensions.h"

namespace Hollowpine::Infrastructure {

void TransformExtensions::SetPositionX(Engine::Transform& transform, float x) {
    transform.SetPosition(SetPositionX(transform.Position(), x));
}

void TransformExtensions::SetPositionY(Engine::Transform& transform, float y) {
    transform.SetPosition(SetPositionY(transform.Position(), y));
}

void TransformExtensions::SetLocalPositionY(Engine::Transform& transform, float y) {
    transform.SetLocalPosition(SetPositionY(transform.LocalPosition(), y));
}

} // namespace Hollowpine::Infrastructure
