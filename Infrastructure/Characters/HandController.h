#pragma once
// A pointing hand that shows a gesture along a path: DoAction moves its target along the
// whole path in two seconds of game time, evenly by length and facing along the path
// unless told not to, and puts it back where it stood when the gesture is over.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

#include <memory>

namespace Engine {
class SceneObject;
class Tweener;
} // namespace Engine
namespace Hollowpine::Timeline::Tweens {
class SplinePathComponent;
}

namespace Hollowpine::Infrastructure::Characters {

class HandController : public Engine::Component {
public:
    static constexpr float GestureSeconds = 2.0f;

    // Editor fields.
    Engine::Ref<Hollowpine::Timeline::Tweens::SplinePathComponent> spline;
    Engine::Ref<Engine::SceneObject> target;
    // A picture that must stay upright (a hand drawn pointing one way) moves without turning.
    bool faceAlongPath = true;

    // Starts the gesture; one still under way is cut short first (the target goes back).
    void DoAction();
    // Ends a gesture under way at once; the target goes back.
    void Stop();
    [[nodiscard]] bool Moving() const;
    // Where the target stood when the gesture began.
    [[nodiscard]] Engine::Vector3 InitialPosition() const { return initialPosition; }

protected:
    void OnDestroy() override;

private:
    Engine::Vector3 initialPosition{};
    Engine::Vector3 initialAngles{};
    std::weak_ptr<Engine::Tweener> running;
};

} // namespace Hollowpine::Infrastructure::Characters
