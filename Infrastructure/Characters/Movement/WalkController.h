#pragma once
// Walks a character from one marker to another over a given time with a stepping
// rhythm: each whole second of the walk covers the same distance, and within the second
// a curve shapes the progress. The walk animation plays (timeline-driven) at a pace
// that follows the speed; the character faces the way it goes. A timeline's walk track
// sets Duration, From and To, then calls OnStart, UpdateCurrentTransition every frame
// and StopCurrentTransition at the end.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Skeleton/AnimationState.h"
#include "Engine/Tween/AnimationCurve.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
}
namespace Hollowpine::Infrastructure {
class State;
}

namespace Hollowpine::Infrastructure::Characters {

class TimelineSkeletonAnimation;

struct CycleConfiguration {
    // The progress within one second of movement.
    Engine::AnimationCurve curve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Couples the walk animation's pace to the speed (bigger: a calmer gait).
    float animationSpeed = 10;
};

// The position at time t of a cycle that starts at `initial`, moving v units a second in
// direction d (+1 or -1).
[[nodiscard]] float CyclePosition(const CycleConfiguration& cycle, float initial, float v, float d, float t);

namespace Movement {

class WalkController : public Engine::Component {
public:
    // Editor fields.
    Engine::Ref<TimelineSkeletonAnimation> animationManager;
    Engine::Ref<Engine::SceneObject> target;  // what moves; this object when left empty
    std::string walkAnimation = "walk";
    int walkAnimationTrackIndex = 5;
    CycleConfiguration cycleConfiguration;
    bool animateWithoutMovement = false;
    // The facing states (each with a SkeletonDirection, whose Multiplier is the sign x
    // takes while walking in it); a character without them does not turn.
    Engine::Ref<State> right;
    Engine::Ref<State> left;

    // Set by the caller.
    float Duration = 1;
    Engine::Ref<Engine::SceneObject> From;
    Engine::Ref<Engine::SceneObject> To;

    [[nodiscard]] float DistanceX() const;
    [[nodiscard]] float DistanceY() const;
    [[nodiscard]] float SpeedInUnitsPerSecondX() const { return Duration > 0 ? DistanceX() / Duration : 0; }
    [[nodiscard]] float SpeedInUnitsPerSecondY() const { return Duration > 0 ? DistanceY() / Duration : 0; }
    [[nodiscard]] bool Walking() const { return walkTrackEntry != nullptr; }
    [[nodiscard]] int DirectionMultiplier() const { return directionMultiplier; }

    WalkController& OnStart();
    WalkController& UpdateCurrentTransition(float timeInSeconds);
    WalkController& StopCurrentTransition();

private:
    [[nodiscard]] Engine::SceneObject* Target();
    void Face(bool toTheRight);

    std::shared_ptr<Engine::Skeletal::TrackEntry> walkTrackEntry;
    int directionMultiplier = 1;
};

} // namespace Movement
} // namespace Hollowpine::Infrastructure::Characters
