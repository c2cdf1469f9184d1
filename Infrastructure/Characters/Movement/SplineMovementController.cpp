/*
 * Moves an object along a spline and drives a looping or single movement animation from the same
 * clock. StartTransition stores the stretch, enters a facing state and keeps the track entry;
 * UpdateCurrentTransition needs that entry and places both object and animation for a given time;
 * StopCurrentTransition lets the entry go.
 */
#include "Infrastructure/Characters/Movement/SplineMovementController.h"

#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"
#include "Infrastructure/State.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters::Movement {

Engine::SceneObject* SplineWithCycleMovementController::Target() {
    if (target == Engine::Ref<Engine::SceneObject>()) return &GetSceneObject();
    return target.Get();
}

void SplineWithCycleMovementController::StartTransition(Hollowpine::Timeline::Tweens::SplinePathComponent* spline,
                                                        float from, float to, float duration) {
    Spline = spline;
    From = from;
    To = to;
    Duration = duration;
    // Equal fractions count as going left. The multiplier set here does not steer the movement,
    // whose sign comes from To - From.
    auto* facing = (from < to ? right : left).Get();
    DirectionMultiplier = from < to ? 1 : -1;
    if (facing) {
        facing->Set();
        if (const auto* direction = SkeletonDirection::Of(facing)) DirectionMultiplier = direction->Multiplier();
    }
    auto* manager = animationManager.Get();
    if (!manager) return;
    SkeletonAnimationSettings settings;
    settings.AnimationName = movementAnimation;
    settings.Loop = loopMovementAnimation;
    currentTrackEntry = manager->SetAnimation(animationTrackIndex, settings);
}

void SplineWithCycleMovementController::UpdateCurrentTransition(float t, bool faceDirection) {
    if (!currentTrackEntry) return;
    auto* path = Spline.Get();
    auto* moved = Target();
    if (!path || !moved) return;
    const float distance = std::fabs(From - To);
    const float v = Duration > 0 ? distance / Duration : 0;
    // Positions here are fractions of the path: from 0.2 to 0.8 in 3 s, v is 0.2, and a linear
    // curve gives 0.2 + 0.2 + 0.1 = 0.5 at t = 1.5.
    const float p = CyclePosition(cycleConfiguration, From, v, To - From >= 0 ? 1.0f : -1.0f, t);
    moved->GetTransform().SetPosition(path->EvaluatePosition(p));
    const float scale = v / cycleConfiguration.animationSpeed + 1;
    currentTrackEntry->timeScale = scale;
    // Set from t rather than accumulated, so the pose depends on the given time alone and a
    // timeline may jump or run backwards.
    currentTrackEntry->trackTime = scale * t;
    currentTrackEntry->mixTime = scale * t;
    if (faceDirection) {
        // Half way between the path's direction and level ground: a lean, not a tumble.
        const auto forward = path->EvaluateDirection(p);
        // Adding two unit vectors halves the angle between them: a path rising at 60 degrees tilts
        // the object by 30.
        const Engine::Vector2 right = (Engine::Vector2{forward.x, forward.y} + Engine::Vector2{1, 0}).Normalized();
        auto euler = moved->GetTransform().EulerAngles();
        euler.z = std::atan2(right.y, right.x) * Engine::Mathf::Rad2Deg;
        moved->GetTransform().SetEulerAngles(euler);
    }
}

void SplineWithCycleMovementController::StopCurrentTransition() {
    if (currentTrackEntry)
        if (auto* manager = animationManager.Get()) manager->StopAnimation(currentTrackEntry, 0, 0.05f);
    // Cleared even without a manager, so Moving() turns false and later updates do nothing.
    currentTrackEntry = nullptr;
}

} // namespace Hollowpine::Infrastructure::Characters::Movement
