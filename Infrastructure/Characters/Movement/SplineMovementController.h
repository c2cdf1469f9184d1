#pragma once
// Walks a character along a path (a spline of the scene) from one fraction of its length
// to another over a given time, with the stepping rhythm of a cycle configuration: the
// movement animation plays (timeline-driven) at a pace that follows the speed, the
// character faces the way it goes and, when asked, leans with the path.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Skeleton/AnimationState.h"
#include "Infrastructure/Characters/Movement/WalkController.h"

#include <memory>
#include <string>

namespace Hollowpine::Timeline::Tweens {
class SplinePathComponent;
}

namespace Hollowpine::Infrastructure::Characters::Movement {

class SplineWithCycleMovementController : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<TimelineSkeletonAnimation> animationManager;
    Engine::Ref<Engine::SceneObject> target;  // this object when left empty
    std::string movementAnimation = "walk";
    int animationTrackIndex = 5;
    bool loopMovementAnimation = true;
    CycleConfiguration cycleConfiguration;
    // The facing states (each with a SkeletonDirection); a character without them does
    // not turn.
    Engine::Ref<State> right;
    Engine::Ref<State> left;
    // The sign of the facing entered by the last StartTransition.
    int DirectionMultiplier = 1;

    // The transition set by StartTransition.
    Engine::Ref<Hollowpine::Timeline::Tweens::SplinePathComponent> Spline;
    float From = 0;
    float To = 1;
    float Duration = 1;

    void StartTransition(Hollowpine::Timeline::Tweens::SplinePathComponent* spline, float from, float to, float duration);
    void UpdateCurrentTransition(float timeInSeconds, bool faceDirection);
    void StopCurrentTransition();
    [[nodiscard]] bool Moving() const { return currentTrackEntry != nullptr; }

private:
    [[nodiscard]] Engine::SceneObject* Target();
    std::shared_ptr<Engine::Skeletal::TrackEntry> currentTrackEntry;
};

} // namespace Hollowpine::Infrastructure::Characters::Movement
