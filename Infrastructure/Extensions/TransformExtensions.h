#pragma once
// Replace one coordinate of a position, on a transform or on a vector.
#include "Engine/Core/Math.h"
#include "Engine/Core/Transform.h"

namespace Hollowpine::Infrastructure {

class TransformExtensions {
public:
    static void SetPositionX(Engine::Transform& transform, float x);
    static void SetPositionY(Engine::Transform& transform, float y);
    static void SetLocalPositionY(Engine::Transform& transform, float y);
    [[nodiscard]] static constexpr Engine::Vector3 SetPositionX(Engine::Vector3 position, float x) {
        return {x, position.y, position.z};
    }
    [[nodiscard]] static constexpr Engine::Vector3 SetPositionY(Engine::Vector3 position, float y) {
        return {position.x, y, position.z};
    }
};

} // namespace Hollowpine::Infrastructure
