/*
 * Leans a head bone after a target in two smoothed stages: a control point chases the target's
 * direction at a limited speed, and a weight fades the whole lean in or out. Update advances the
 * weight and marks the renderer dirty; the hook added in OnEnable moves the control and turns the
 * bone. The hook captures this component, so OnDisable has to remove it.
 */
#include "Infrastructure/Characters/LookAtTargetController.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

void LookAtTargetController::SetLookAtTarget(Engine::SceneObject* target) {
    if (target == currentLookAtTarget.Get()) return;
    currentLookAtTarget = target;
    // Going from one target straight to another leaves this at 1, so a full weight stays full and
    // only the control point swings over.
    currentTransitionToValue = target ? 1.0f : 0.0f;
    currentTransitionTime = 0;
}

void LookAtTargetController::Start() { OnEnable(); }

void LookAtTargetController::OnEnable() {
    auto* renderer = skeletonAnimation.Get();
    if (!renderer || hook != 0) return;
    weight = 0;
    hook = renderer->AddUpdateLocal([this](Engine::Skeletal::SkeletonRenderer& updated) { OnLocalUpdate(updated); });
    SetLookAtTarget(lookAtTarget.Get());
}

void LookAtTargetController::OnDisable() {
    if (auto* renderer = skeletonAnimation.Get(); renderer && hook != 0) renderer->RemoveHook(hook);
    hook = 0;
}

void LookAtTargetController::Update() {
    auto* renderer = skeletonAnimation.Get();
    // While the look moves, the held pose of the character must be worked out again.
    const bool settled = Engine::Mathf::Approximately(weight, currentTransitionToValue, 1e-3f);
    if (renderer && (!settled || (control - goal).Magnitude() > 1e-4f)) renderer->MarkDirty();
    if (settled) {
        weight = currentTransitionToValue;
        return;
    }
    currentTransitionTime += Engine::Time::DeltaTime();
    const float blend = mixDuration > 0 ? Engine::Mathf::Clamp01(currentTransitionTime / mixDuration) : 1.0f;
    // Starts from the present weight, so the blend speeds up: with 0.3 s and frames of 0.1 s it
    // goes 0, 0.33, 0.78, 1.
    weight = Engine::Mathf::Lerp(weight, currentTransitionToValue, blend);
}

void LookAtTargetController::OnLocalUpdate(Engine::Skeletal::SkeletonRenderer& renderer) {
    auto* skeleton = renderer.GetSkeleton();
    auto* head = skeleton ? skeleton->FindBone(bone) : nullptr;
    if (!head) return;
    const float step = speed * Engine::Time::DeltaTime();
    goal = {0, 0};
    if (auto* target = currentLookAtTarget.Get()) {
        // The direction from the character to the target, as the character sees it.
        const auto from = renderer.GetTransform().Position();
        const auto to = target->GetTransform().Position();
        Engine::Vector2 direction{to.x - from.x, to.y - from.y};
        // A target closer than one unit keeps its short direction, so the head leans less towards
        // it.
        if (direction.Magnitude() > 1) direction = direction.Normalized();
        if (skeleton->scaleX < 0) direction.x = -direction.x;
        goal = direction * radius;
    }
    const Engine::Vector2 toGoal = goal - control;
    const float distance = toGoal.Magnitude();
    // Lands exactly on the goal once it is within one step, which prevents overshoot and a
    // division by zero.
    control = distance <= step || distance == 0 ? goal : control + toGoal * (step / distance);
    // Leaning towards a point on the right turns the head clockwise.
    const float lean = radius > 0 ? -control.x / radius * maxAngle : 0;
    head->rotation += lean * weight;
}

} // namespace Hollowpine::Infrastructure::Characters
