#pragma once
// Keeps one object following another with critically damped smoothing, on the axes
// chosen (x only unless told), plus an offset: a camera easing after the koala, a
// balloon tied to a friend. On the first frame the follower is put straight onto its
// place; after that it eases there at most maxSpeed units a second.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Infrastructure::Characters {

class ObjectFollower : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<Engine::SceneObject> follower;  // this object when left empty
    Engine::Ref<Engine::SceneObject> targetToFollow;
    float smoothTime = 1;
    float maxSpeed = 1;
    bool followX = true;
    bool followY = false;
    bool followZ = false;
    bool editMode = false;  // follows nothing while set
    Engine::Vector3 offset{};

    // Where the follower goes when it stands at `current`: followed axes take the
    // target's plus the offset, the others keep current.
    [[nodiscard]] Engine::Vector3 TargetPosition(Engine::Vector3 current) const;
    [[nodiscard]] Engine::Vector3 Velocity() const { return velocity; }

    // One step of critically damped smoothing (the velocity carried between steps).
    [[nodiscard]] static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                                          float maxSpeed, float deltaTime);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    [[nodiscard]] Engine::SceneObject* Follower();
    Engine::Vector3 velocity{};
};

} // namespace Hollowpine::Infrastructure::Characters
