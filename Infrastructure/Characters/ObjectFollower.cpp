/*
 * Moves an object toward a target on a critically damped spring, with x, y and z stepped
 * separately. Start writes the computed place directly, while LateUpdate hands the same
 * computation to SmoothDamp as its goal. The velocity member carries the spring's speed from one
 * frame to the next.
 */
#include "Infrastructure/Characters/ObjectFollower.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

Engine::SceneObject* ObjectFollower::Follower() {
    // A reference equal to an empty one means this object. Any other is resolved and may give
    // null, which both callers check before moving anything.
    if (follower == Engine::Ref<Engine::SceneObject>()) return &GetSceneObject();
    return follower.Get();
}

Engine::Vector3 ObjectFollower::TargetPosition(Engine::Vector3 current) const {
    const auto* target = targetToFollow.Get();
    if (!target) return current;
    const auto at = target->GetTransform().Position();
    return {followX ? at.x + offset.x : current.x, followY ? at.y + offset.y : current.y,
            followZ ? at.z + offset.z : current.z};
}

float ObjectFollower::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                                 float deltaTime) {
    // The closed form of a critically damped spring, with its pace limited to maxSpeed.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // The spring aims at a point at most maxSpeed * smoothTime away. Going from 0 to 10 with both
    // at 1, change is -1 and goal is 1; a first step of 0.5 from rest has x = 1 and decay about
    // 0.368, and lands near 0.263.
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = goal + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0) == (next > target)) {
        next = target;
        velocity = deltaTime > 0 ? (next - target) / deltaTime : 0;
    }
    return next;
}

void ObjectFollower::Start() {
    if (auto* moved = Follower()) moved->GetTransform().SetPosition(TargetPosition(moved->GetTransform().Position()));
}

void ObjectFollower::LateUpdate() {
    if (editMode) return;
    auto* moved = Follower();
    if (!moved || !targetToFollow) return;
    const auto current = moved->GetTransform().Position();
    // An axis that is not followed gets its current value as its goal, so change is 0 and, with no
    // velocity, it stays put.
    const auto wanted = TargetPosition(current);
    const float dt = Engine::Time::DeltaTime();
    moved->GetTransform().SetPosition({SmoothDamp(current.x, wanted.x, velocity.x, smoothTime, maxSpeed, dt),
                                       SmoothDamp(current.y, wanted.y, velocity.y, smoothTime, maxSpeed, dt),
                                       SmoothDamp(current.z, wanted.z, velocity.z, smoothTime, maxSpeed, dt)});
}

} // namespace Hollowpine::Infrastructure::Characters
