/*
 * Walks an object between two markers, working out its position and its walk animation from the
 * time since the start. OnStart enters the facing and starts the animation,
 * UpdateCurrentTransition places the object for a given time, and StopCurrentTransition puts it on
 * the end marker and releases the track entry. That entry links the three calls: without it an
 * update moves nothing. CyclePosition, which supplies the stepping rhythm, works on plain numbers
 * and also suits positions that are fractions of a path.
 */
#include "Infrastructure/Characters/Movement/WalkController.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Characters/SkeletonDirection.h"
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"
#include "Infrastructure/State.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

float CyclePosition(const CycleConfiguration& cycle, float initial, float v, float d, float t) {
    // Whole seconds count in full and only the rest goes through the curve: from 2 at v = 3, d =
    // -1 and t = 2.5, a linear curve gives 2 - 6 - 1.5 = -5.5. A curve from 0 to 1 makes the
    // seconds join without a jump.
    const float whole = std::trunc(t);
    return initial + d * v * whole + d * v * cycle.curve.Evaluate(t - whole);
}

namespace Movement {

Engine::SceneObject* WalkController::Target() {
    if (target == Engine::Ref<Engine::SceneObject>()) return &GetSceneObject();
    return target.Get();
}

float WalkController::DistanceX() const {
    // A missing marker gives no distance, and so a speed of 0.
    if (!From || !To) return 0;
    return std::fabs(From->GetTransform().Position().x - To->GetTransform().Position().x);
}

float WalkController::DistanceY() const {
    if (!From || !To) return 0;
    return std::fabs(From->GetTransform().Position().y - To->GetTransform().Position().y);
}

void WalkController::Face(bool toTheRight) {
    auto* state = (toTheRight ? right : left).Get();
    // The facing state turns the character and says which way x goes in it; a character
    // without facing states does not turn and simply walks towards its end marker.
    directionMultiplier = toTheRight ? 1 : -1;
    if (!state) return;
    state->Set();
    if (const auto* direction = SkeletonDirection::Of(state)) directionMultiplier = direction->Multiplier();
}

WalkController& WalkController::OnStart() {
    // The start marker may carry a State of its own, which is entered even when the end marker is
    // missing.
    if (auto* from = From.Get())
        if (auto* state = from->GetComponent<State>()) state->Set();
    auto* from = From.Get();
    auto* to = To.Get();
    if (!from || !to) return *this;
    auto* moved = Target();
    if (!moved) return *this;
    // Two markers in one place are one: such a walk has no way to face.
    const bool coincide = to == from || to->GetTransform().Position() == from->GetTransform().Position();
    if (!coincide || animateWithoutMovement) {
        if (auto* manager = animationManager.Get()) {
            SkeletonAnimationSettings settings;
            settings.AnimationName = walkAnimation;
            settings.Loop = true;
            walkTrackEntry = manager->SetAnimation(walkAnimationTrackIndex, settings);
        }
    }
    // Nothing to walk, so the object goes to the marker at once and keeps its facing; with
    // animateWithoutMovement the animation above still plays on the spot.
    if (coincide) {
        moved->GetTransform().SetPosition(to->GetTransform().Position());
        moved->GetTransform().SetEulerAngles({0, 0, 0});
        return *this;
    }
    // Markers straight above each other count as going left, since their x is equal.
    Face(to->GetTransform().Position().x > from->GetTransform().Position().x);
    return *this;
}

WalkController& WalkController::UpdateCurrentTransition(float t) {
    if (!walkTrackEntry) return *this;
    auto* moved = Target();
    auto* from = From.Get();
    auto* to = To.Get();
    if (!moved || !from || !to) return *this;
    const auto start = from->GetTransform().Position();
    const auto end = to->GetTransform().Position();
    // Along x the facing decides the sign; along y the markers do (a facing says nothing
    // about up or down).
    const float dy = end.y >= start.y ? 1.0f : -1.0f;
    // The speed has no sign, so the facing's multiplier must point from start to end for x to
    // arrive at the end marker.
    const float x = CyclePosition(cycleConfiguration, start.x, SpeedInUnitsPerSecondX(),
                                  static_cast<float>(directionMultiplier), t);
    const auto current = moved->GetTransform().Position();
    // A level walk leaves y as it finds it, which keeps a height set by something else.
    const float y = DistanceY() != 0 ? CyclePosition(cycleConfiguration, start.y, SpeedInUnitsPerSecondY(), dy, t)
                                     : current.y;
    moved->GetTransform().SetPosition({x, y, current.z});
    moved->GetTransform().SetEulerAngles({0, 0, 0});
    // Only the x speed counts: 20 units in 4 s with animationSpeed 10 give 5 / 10 + 1 = 1.5, so t
    // = 2 shows the animation at 3 s. A purely vertical walk plays at 1.
    const float scale = (Duration > 0 ? DistanceX() / Duration : 0) / cycleConfiguration.animationSpeed + 1;
    walkTrackEntry->timeScale = scale;
    walkTrackEntry->trackTime = scale * t;
    walkTrackEntry->mixTime = scale * t;
    return *this;
}

WalkController& WalkController::StopCurrentTransition() {
    // The curve can leave the walk short when Duration is not a whole number of seconds: 5 units
    // in 2.5 s with a curve value of 0.3 at one half end at 4 + 0.6 = 4.6. This closes the gap.
    if (auto* to = To.Get())
        if (auto* moved = Target()) moved->GetTransform().SetPosition(to->GetTransform().Position());
    if (walkTrackEntry)
        if (auto* manager = animationManager.Get()) manager->StopAnimation(walkTrackEntry, 0, 0.05f);
    walkTrackEntry = nullptr;
    return *this;
}

} // namespace Movement
} // namespace Hollowpine::Infrastructure::Characters
