/*
 * Copies a skeleton bone's position, and optionally its rotation and scale, onto another object.
 * Initialize resolves the bone's name to an index and notes whether the object sits directly under
 * the skeleton; LateUpdate retries it until the renderer is valid, then calls Follow. A rebuild
 * hook runs Initialize again, because index and parenthood are cached between frames.
 */
#include "Infrastructure/Characters/SkeletonBoneFollower.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

Engine::SceneObject* SkeletonBoneFollower::Moved() {
    if (Target == Engine::Ref<Engine::SceneObject>()) return &GetSceneObject();
    return Target.Get();
}

void SkeletonBoneFollower::Initialize() {
    // An index belongs to the skeleton data it was looked up in, so it is dropped before anything
    // can return early.
    bone = -1;
    auto* renderer = SkeletonRenderer.Get();
    valid = renderer && renderer->IsValid();
    if (!renderer) return;
    // Hooked before the validity check, so a renderer that becomes valid by a later rebuild still
    // reaches this object. The callback captures this, which is why OnDestroy removes the hook.
    if (rebuiltHook == 0)
        rebuiltHook = renderer->AddRebuilt([this](Engine::Skeletal::SkeletonRenderer&) { Initialize(); });
    if (!valid) return;
    auto* moved = Moved();
    skeletonIsParent = moved && moved->Parent() == &renderer->GetSceneObject();
    if (!BoneName.empty()) bone = renderer->GetSkeleton()->Data().FindBone(BoneName);
}

bool SkeletonBoneFollower::SetBone(const std::string& boneName) {
    auto* renderer = SkeletonRenderer.Get();
    const int found = renderer && renderer->GetSkeleton() ? renderer->GetSkeleton()->Data().FindBone(boneName) : -1;
    if (found < 0) {
        Engine::Log::Error("Bone not found: " + boneName);
        return false;
    }
    // Name and index change only after a successful lookup, so a failed call leaves the bone
    // followed so far in place.
    BoneName = boneName;
    bone = found;
    return true;
}

void SkeletonBoneFollower::OnDestroy() {
    if (auto* renderer = SkeletonRenderer.Get(); renderer && rebuiltHook != 0) renderer->RemoveHook(rebuiltHook);
    rebuiltHook = 0;
}

void SkeletonBoneFollower::LateUpdate() {
    if (!valid) {
        Initialize();
        return;
    }
    if (bone < 0) {
        if (BoneName.empty() || !SetBone(BoneName)) return;
    }
    Follow();
}

void SkeletonBoneFollower::Follow() {
    auto* renderer = SkeletonRenderer.Get();
    auto* moved = Moved();
    if (!renderer || !moved || !renderer->GetSkeleton()) return;
    const auto& skeleton = *renderer->GetSkeleton();
    // Needs a bone index of 0 or more; LateUpdate makes sure of that before calling.
    const auto& followed = skeleton.Bones()[static_cast<std::size_t>(bone)];
    auto& transform = moved->GetTransform();
    // A negative x scale copied to the object points its x axis backwards, and the half turn
    // cancels that: a bone at 30 degrees gives 210, where the reversed axis points along 30 again.
    const float angle = followed.WorldRotationX() + (FollowLocalScale && followed.WorldScaleX() < 0 ? 180.0f : 0.0f);
    if (skeletonIsParent) {
        const auto local = transform.LocalPosition();
        transform.SetLocalPosition({followed.WorldX(), followed.WorldY(), FollowZPosition ? 0.0f : local.z});
        if (FollowBoneRotation) transform.SetLocalEulerAngles({0, 0, angle});
    } else {
        const auto& skeletonTransform = renderer->GetTransform();
        auto point = skeletonTransform.TransformPoint({followed.WorldX(), followed.WorldY(), 0});
        if (!FollowZPosition) point.z = transform.Position().z;
        if (FollowBoneRotation) {
            // The offset is scaled by the skeleton and then turned with the object: with a turn of
            // 90 degrees and scale 1, an offset of (1, 0) moves the point by (0, 1).
            const float turn = skeletonTransform.EulerAngles().z + RotationOffset.z + angle;
            const float radians = turn * Engine::Mathf::Deg2Rad;
            const auto scale = skeletonTransform.LocalScale();
            const Engine::Vector2 o{Offset.x * scale.x, Offset.y * scale.y};
            point.x += std::cos(radians) * o.x - std::sin(radians) * o.y;
            point.y += std::sin(radians) * o.x + std::cos(radians) * o.y;
            transform.SetPosition(point);
            transform.SetEulerAngles({0, 0, turn});
        } else {
            transform.SetPosition(point);
        }
    }
    auto scale = transform.LocalScale();
    if (FollowLocalScale) scale = {followed.WorldScaleX(), followed.WorldScaleY(), 1};
    // Taking the absolute value first keeps the sign from alternating between frames. With scaleX
    // -1 and scaleY 1, a y scale of 2 becomes -2; with both at -1 the product is positive and it
    // stays 2.
    if (FollowSkeletonFlip) scale.y = std::fabs(scale.y) * (skeleton.scaleX * skeleton.scaleY < 0 ? -1.0f : 1.0f);
    transform.SetLocalScale(scale);
}

} // namespace Hollowpine::Infrastructure::Characters
