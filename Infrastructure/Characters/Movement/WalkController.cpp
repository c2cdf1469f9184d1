#include "Infrastructure/Characters/Movement/WalkController.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/Characters/TimelineSkeletonAnimation.h"
#include "Infrastructure/State.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

float CyclePosition(const CycleConfiguration& cycle, float initial, float v, float d, float t) {
    const float whole = std::trunc(t);
    return initial + d * v * whole + d * v * cycle.curve.Evaluate(t - whole);
}

namespace Movement {

Engine::SceneObject* WalkController::Target() {
    if (target == Engine::Ref<Engine::SceneObject>()) return &GetSceneObject();
    return target.Get();
}

float WalkController::DistanceX() const {
    if (!From || !To) return 0;
    return std::fabs(From->GetTransform().Position().x - To->GetTransform().Position().x);
}

float WalkController::DistanceY() const {
    if (!From || !To) return 0;
    return std::fabs(From->GetTransform().Position().y - To->GetTransform().Position().y);
}

void WalkController::Face(bool toTheRight) {
    auto* state = (toTheRight ? right : left).Get();
    if (state) {
        state->Set();
        directionMultiplier = 1;
        return;
    }
    directionMultiplier = 1;
    auto* manager = animationManager.Get();
    auto* renderer = manager ? manager->SkeletonAnimation() : nullptr;
    if (renderer && renderer->GetSkeleton()) renderer->GetSkeleton()->scaleX = toTheRight ? 1.0f : -1.0f;
}

WalkController& WalkController::OnStart() {
    if (auto* from = From.Get())
        if (auto* state = from->GetComponent<State>()) state->Set();
    auto* from = From.Get();
    auto* to = To.Get();
    if (!from || !to) return *this;
    auto* moved = Target();
    if (!moved) return *this;
    if (to != from || animateWithoutMovement) {
        if (auto* manager = animationManager.Get()) {
            SkeletonAnimationSettings settings;
            settings.AnimationName = walkAnimation;
            settings.Loop = true;
            walkTrackEntry = manager->SetAnimation(walkAnimationTrackIndex, settings);
        }
    }
    if (to == from) {
        moved->GetTransform().SetPosition(to->GetTransform().Position());
        moved->GetTransform().SetEulerAngles({0, 0, 0});
        return *this;
    }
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
    // Towards the end marker on each axis (the facing state's sign applies along x).
    const float dx = end.x >= start.x ? 1.0f : -1.0f;
    const float dy = end.y >= start.y ? 1.0f : -1.0f;
    const float x = CyclePosition(cycleConfiguration, start.x, SpeedInUnitsPerSecondX(), dx * directionMultiplier, t);
    const auto current = moved->GetTransform().Position();
    const float y = DistanceY() != 0 ? CyclePosition(cycleConfiguration, start.y, SpeedInUnitsPerSecondY(), dy, t)
                                     : current.y;
    moved->GetTransform().SetPosition({x, y, current.z});
    moved->GetTransform().SetEulerAngles({0, 0, 0});
    const float scale = (Duration > 0 ? DistanceX() / Duration : 0) / cycleConfiguration.animationSpeed + 1;
    walkTrackEntry->timeScale = scale;
    walkTrackEntry->trackTime = scale * t;
    walkTrackEntry->mixTime = scale * t;
    return *this;
}

WalkController& WalkController::StopCurrentTransition() {
    if (auto* to = To.Get())
        if (auto* moved = Target()) moved->GetTransform().SetPosition(to->GetTransform().Position());
    if (walkTrackEntry)
        if (auto* manager = animationManager.Get()) manager->StopAnimation(walkTrackEntry, 0, 0.05f);
    walkTrackEntry = nullptr;
    return *this;
}

} // namespace Movement
} // namespace Hollowpine::Infrastructure::Characters
