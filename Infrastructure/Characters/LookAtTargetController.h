#pragma once
// Turns a character's head towards a target: a control point moves (at most `speed` a
// second) from its rest towards the target's direction, `radius` away, and the head bone
// leans by up to `maxAngle` after it. A change of target blends the look in (or out,
// with no target) over `mixDuration` seconds.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine {
class SceneObject;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine

namespace Hollowpine::Infrastructure::Characters {

class LookAtTargetController : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeletonAnimation;
    std::string bone = "head";
    float radius = 0.5f;
    float speed = 1;
    float mixDuration = 0.3f;
    float maxAngle = 14;
    Engine::Ref<Engine::SceneObject> lookAtTarget;  // the first target

    [[nodiscard]] Engine::SceneObject* LookAtTarget() const { return currentLookAtTarget.Get(); }
    void SetLookAtTarget(Engine::SceneObject* target);
    [[nodiscard]] float Weight() const { return weight; }
    [[nodiscard]] Engine::Vector2 Control() const { return control; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnLocalUpdate(Engine::Skeletal::SkeletonRenderer& renderer);

    Engine::Ref<Engine::SceneObject> currentLookAtTarget;
    float currentTransitionToValue = 0;
    float currentTransitionTime = 0;
    float weight = 0;
    Engine::Vector2 control{};  // from the rest, in units of the radius
    Engine::Vector2 goal{};     // where the control was heading at the last update
    int hook = 0;
};

} // namespace Hollowpine::Infrastructure::Characters
