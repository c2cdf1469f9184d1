/*
 * Builds tweens that move, shake or lead a transform along a path, and hands them to one runner
 * shared by the whole program. Each factory captures a Ref to the scene object, not the transform,
 * so its callbacks look the object up on every call and do nothing once it is gone. The same Ref
 * serves as the tween's link, while the transform's address serves as the target that Kill
 * searches by. Asking for the runner also makes sure that the current frame loop is ticking it.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <cmath>
#include <utility>

namespace Engine {

namespace {

struct LoopHook {
    TweenRunner runner;
    // Held by the loop's system; it expires when the loop drops its systems (a new run),
    // which tells Runner() to hook in again.
    std::weak_ptr<int> systemAlive;
    // Set once and not reset, so the teardown hook is registered a single time although the loop
    // system may be added again for each run.
    bool teardownHooked = false;
};

LoopHook& Hook() {
    static LoopHook hook;
    return hook;
}

std::shared_ptr<PositionTweener> MakePosition(Transform& transform, Vector3 to, float duration, bool local) {
    const Ref<SceneObject> owner(&transform.Owner());
    auto getter = [owner, local]() -> Vector3 {
        const auto object = owner.Lock();
        if (!object) return {};
        return local ? object->GetTransform().LocalPosition() : object->GetTransform().Position();
    };
    auto setter = [owner, local](const Vector3& position) {
        const auto object = owner.Lock();
        if (!object) return;
        if (local) object->GetTransform().SetLocalPosition(position);
        else object->GetTransform().SetPosition(position);
    };
    auto tween = std::make_shared<PositionTweener>(std::move(getter), std::move(setter), to, duration);
    tween->SetLink([owner] { return static_cast<bool>(owner); }).SetTarget(&transform);
    return Tweens::Runner().Add(std::move(tween));
}

} // namespace

TweenRunner& Tweens::Runner() {
    LoopHook& hook = Hook();
    // A weak_ptr that was never assigned counts as expired too, so the first call takes this path
    // as well.
    if (hook.systemAlive.expired()) {
        // Tweens of an earlier run belong to objects that are gone.
        hook.runner.Clear();
        // After this block the system's lambda is what keeps the flag alive, so dropping the
        // lambda is what expires systemAlive. Storing a shared_ptr in the hook instead would stop
        // a new run from being noticed.
        auto alive = std::make_shared<int>(0);
        hook.systemAlive = alive;
        // The disposable is not kept: the tweens tick for as long as the loop runs.
        (void)PlayerLoop::AddSystem(PlayerLoopTiming::Update, [alive] {
            Hook().runner.Update(Time::DeltaTime(), Time::UnscaledDeltaTime(),
                                 static_cast<float>(Time::RealDeltaTime()));
            // Counted after the tick, so the request reflects the tweens still running and not
            // those that just ended.
            if (Hook().runner.ActiveCount() > 0) FrameRequests::RequestFrame();
        });
    }
    if (!hook.teardownHooked) {
        hook.teardownHooked = true;
        Application::AddTeardownHook([] { Hook().runner.Clear(); });
    }
    return hook.runner;
}

std::shared_ptr<PositionTweener> Tweens::Move(Transform& transform, Vector3 to, float duration) {
    return MakePosition(transform, to, duration, false);
}

std::shared_ptr<PositionTweener> Tweens::MoveLocal(Transform& transform, Vector3 to, float duration) {
    return MakePosition(transform, to, duration, true);
}

std::shared_ptr<ShakeTweener> Tweens::ShakePosition(Transform& transform, float duration, Vector3 strength,
                                                    float vibrato) {
    const Ref<SceneObject> owner(&transform.Owner());
    auto getter = [owner]() -> Vector3 {
        const auto object = owner.Lock();
        // The zero vector is only a filler for a destroyed object; the setter ignores positions in
        // that case.
        return object ? object->GetTransform().LocalPosition() : Vector3{};
    };
    auto setter = [owner](const Vector3& position) {
        if (const auto object = owner.Lock()) object->GetTransform().SetLocalPosition(position);
    };
    auto tween = std::make_shared<ShakeTweener>(std::move(getter), std::move(setter), strength, duration, vibrato);
    tween->SetLink([owner] { return static_cast<bool>(owner); }).SetTarget(&transform);
    return Runner().Add(std::move(tween));
}

std::shared_ptr<PathTweener> Tweens::MoveAlongPath(Transform& transform, std::shared_ptr<const SplinePath> path,
                                                   float from, float to, float duration, bool faceDirection) {
    const Ref<SceneObject> owner(&transform.Owner());
    auto setter = [owner](const Vector3& position) {
        if (const auto object = owner.Lock()) object->GetTransform().SetPosition(position);
    };
    auto tween = std::make_shared<PathTweener>(std::move(path), std::move(setter), from, to, duration);
    if (faceDirection) {
        // Captures the Ref like the setter, because the tween can outlive the object until its
        // next tick.
        tween->FaceDirection([owner](const Vector3& direction) {
            if (const auto object = owner.Lock()) SetRightAxis(object->GetTransform(), direction);
        });
    }
    tween->SetLink([owner] { return static_cast<bool>(owner); }).SetTarget(&transform);
    return Runner().Add(std::move(tween));
}

std::size_t Tweens::Kill(Transform& transform) { return Runner().KillTweensOf(&transform); }

// Bridges the tween's callback to a coroutine. A tween that has already ended is settled by the
// two checks up front: completed returns, killed throws.
Task<void> Tweens::Await(std::shared_ptr<Tweener> tween) {
    if (!tween || tween->IsComplete()) co_return;
    if (tween->IsKilled()) throw OperationCanceledException();
    CompletionSource<void> source;
    // The callback works on a copy of the source, so the await below relies on copies sharing one
    // state.
    tween->WhenFinished([source](bool completed) mutable {
        if (completed) source.TrySetResult();
        else source.TrySetCanceled();
    });
    co_await source;
}

// Replaces the z angle and keeps x and y. A direction of (0, 2) gives 90 degrees and (-1, 0) gives
// 180; the length does not matter.
void SetRightAxis(Transform& transform, Vector3 direction) {
    // Without this check a zero direction would turn the transform to angle 0, since atan2(0, 0)
    // is 0.
    if (std::fabs(direction.x) < 1e-9f && std::fabs(direction.y) < 1e-9f) return;
    Vector3 euler = transform.EulerAngles();
    euler.z = std::atan2(direction.y, direction.x) * Mathf::Rad2Deg;
    transform.SetEulerAngles(euler);
}

} // namespace Engine
