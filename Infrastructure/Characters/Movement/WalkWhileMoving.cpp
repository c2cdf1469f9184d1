/*
 * Compares an object's local position with that of the frame before and switches a skeleton
 * between its walk and rest animations accordingly. It never moves the object itself; the measured
 * speed only sets the facing and the pace of the animation.
 */
#include "Infrastructure/Characters/Movement/WalkWhileMoving.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Infrastructure/State.h"

#include <algorithm>
#include <cmath>

namespace Hollowpine::Infrastructure::Characters::Movement {
namespace {
// Below this a move is float noise, not a step.
constexpr float Still = 0.01f;
}

Engine::SceneObject* WalkWhileMoving::Mover() {
    if (mover == Engine::Ref<Engine::SceneObject>()) return &GetSceneObject();
    return mover.Get();
}

void WalkWhileMoving::Update() {
    auto* object = Mover();
    auto* renderer = skeleton.Get();
    if (!object || !renderer || !renderer->GetSkeleton()) return;
    const auto now = object->GetTransform().LocalPosition();
    // The first frame has nothing to compare with, so it counts as still.
    const auto before = last.value_or(now);
    last = now;
    const float dx = now.x - before.x, dy = now.y - before.y;
    const float distance = std::hypot(dx, dy);
    if (distance > Still) {
        // Any moving frame restarts the count, so the two still frames of a stop must follow each
        // other.
        stillFrames = 0;
        if (!walking) {
            walking = true;
            renderer->Play(track, walkAnimation, true);
        }
        // A vertical move keeps the facing, as float noise in x would otherwise flip it.
        if (std::fabs(dx) > Still && (dx > 0) != facingRight) {
            facingRight = dx > 0;
            if (auto* facing = (facingRight ? right : left).Get()) facing->Set();
        }
        const float delta = Engine::Time::DeltaTime();
        if (auto entry = renderer->State()->GetCurrent(track); entry && delta > 0 && distancePerTurn > 0) {
            const float turn = entry->animation->Duration();
            const float speed = distance / delta;
            // At 320 units a second, a 1 s turn that carries 160 units plays at double pace; the
            // limits keep slow or sudden moves from freezing or blurring the steps.
            entry->timeScale = std::clamp(speed * turn / distancePerTurn, 0.5f, 3.0f);
        }
        return;
    }
    // One still frame can be a tween's pause between steps; two are a stop.
    if (walking && ++stillFrames >= 2) {
        walking = false;
        renderer->Play(track, restAnimation, true);
    }
}

} // namespace Hollowpine::Infrastructure::Characters::Movement
