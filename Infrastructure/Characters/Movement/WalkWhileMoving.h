#pragma once
// Lets a character walk whenever something moves it (a tween along the map's road, a
// constraint): while its object moves it plays the walk animation, at a pace that
// follows the speed, and faces the way it goes through its facing states (each with a
// SkeletonDirection; without them it does not turn); once it stands still it goes back
// to its rest animation.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <optional>
#include <string>

namespace Engine {
class SceneObject;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine
namespace Hollowpine::Infrastructure {
class State;
}

namespace Hollowpine::Infrastructure::Characters::Movement {

class WalkWhileMoving : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<Engine::Skeletal::SkeletonRenderer> skeleton;
    Engine::Ref<Engine::SceneObject> mover;  // whose movement counts; this object when left empty
    std::string walkAnimation = "walk";
    std::string restAnimation = "idle";
    int track = 0;
    // How far one turn of the walk animation carries the character, in its parent's units.
    float distancePerTurn = 160;
    // The facing states, entered as the way it goes changes.
    Engine::Ref<Hollowpine::Infrastructure::State> right;
    Engine::Ref<Hollowpine::Infrastructure::State> left;

    [[nodiscard]] bool Walking() const { return walking; }
    [[nodiscard]] bool FacingRight() const { return facingRight; }

protected:
    void Update() override;

private:
    [[nodiscard]] Engine::SceneObject* Mover();

    std::optional<Engine::Vector3> last;
    bool walking = false;
    bool facingRight = true;
    int stillFrames = 0;
};

} // namespace Hollowpine::Infrastructure::Characters::Movement
