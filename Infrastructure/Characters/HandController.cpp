/*
 * Moves an object along a spline with one tween that writes its world position and, if asked, its
 * z angle. The controller and the tween's callbacks share no state: the callbacks hold their own
 * references and a copy of the starting pose, while the controller keeps a weak pointer through
 * which it can kill the tween.
 */
#include "Infrastructure/Characters/HandController.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/PathTweener.h"
#include "Engine/Tween/Tweens.h"
#include "Infrastructure/Timeline/Tweens/SplineTweenTrack.h"

#include <cmath>

namespace Hollowpine::Infrastructure::Characters {

bool HandController::Moving() const {
    const auto tween = running.lock();
    return tween && tween->IsActive();
}

void HandController::DoAction() {
    // Must come before the pose is read: the kill puts the target back, otherwise a point midway
    // along the path would be saved as its start.
    Stop();
    auto* path = spline.Get();
    auto* moved = target.Get();
    if (!path || !moved) return;
    initialPosition = moved->GetTransform().Position();
    initialAngles = moved->GetTransform().EulerAngles();
    const Engine::Ref<Engine::SceneObject> hand(moved);
    const Engine::Ref<Hollowpine::Timeline::Tweens::SplinePathComponent> along(path);
    // The path's points are the component's own: the tween hands them over in world space.
    auto tween = std::make_shared<Engine::PathTweener>(
        std::make_shared<const Engine::SplinePath>(path->path),
        [hand, along](const Engine::Vector3& at) {
            if (hand && along) hand->GetTransform().SetPosition(along->GetTransform().TransformPoint(at));
        },
        0.0f, 1.0f, GestureSeconds);
    if (faceAlongPath)
        tween->FaceDirection([hand, along](const Engine::Vector3& local) {
            if (!hand || !along) return;
            // Turned as a direction, so the spline's own position does not count; a world
            // direction of (0, 1) gives a z angle of 90 degrees.
            const auto world = along->GetTransform().LocalToWorld().ApplyVector(local.XY());
            auto euler = hand->GetTransform().EulerAngles();
            euler.z = std::atan2(world.y, world.x) * Engine::Mathf::Rad2Deg;
            hand->GetTransform().SetEulerAngles(euler);
        });
    const auto back = [hand, position = initialPosition, angles = initialAngles] {
        if (!hand) return;
        hand->GetTransform().SetPosition(position);
        hand->GetTransform().SetEulerAngles(angles);
    };
    tween->SetEase(Engine::Ease::Linear).SetTimeKind(Engine::TimeKind::Game).OnComplete(back).OnKill(back);
    tween->SetLink([hand] { return static_cast<bool>(hand); }).SetTarget(&moved->GetTransform());
    // Taken before the move below, which leaves `tween` empty.
    running = tween;
    Engine::Tweens::Runner().Add(std::move(tween));
}

void HandController::Stop() {
    if (const auto tween = running.lock()) tween->Kill();
}

void HandController::OnDestroy() { Stop(); }

} // namespace Hollowpine::Infrastructure::Characters
