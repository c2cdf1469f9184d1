#pragma once
// Tweens of scene objects. Every tween made here is ticked by the frame loop in the
// update phase, after the components' per-frame updates, with the frame's delta of
// the tween's time kind (game time by default). A tween started during a frame's
// update gets that frame's delta on the same frame's tick.
//
// Each tween is linked to its transform's scene object: once the object is destroyed
// the tween is killed on its next tick without touching the transform, and a task
// awaiting it ends as cancelled. Tweens left over when a run of the frame loop ends
// are dropped without callbacks.
#include "Engine/Async/Task.h"
#include "Engine/Core/Transform.h"
#include "Engine/Spline/SplinePath.h"
#include "Engine/Tween/PathTweener.h"
#include "Engine/Tween/PositionTweener.h"
#include "Engine/Tween/ShakeTweener.h"
#include "Engine/Tween/TweenRunner.h"

#include <cstddef>
#include <memory>

namespace Engine {

class Tweens {
public:
    // Moves the world position to `to` (from where it is when the delay has passed).
    static std::shared_ptr<PositionTweener> Move(Transform& transform, Vector3 to, float duration);
    // Moves the local position to `to`.
    static std::shared_ptr<PositionTweener> MoveLocal(Transform& transform, Vector3 to, float duration);
    // Shakes the local position around where it is when the shake begins, within
    // `strength` on each axis, and puts it back there exactly at the end.
    static std::shared_ptr<ShakeTweener> ShakePosition(Transform& transform, float duration, Vector3 strength,
                                                       float vibrato = ShakeTweener::DefaultVibrato);
    // Moves the world position along `path` from fraction `from` to fraction `to` of its
    // length; with faceDirection the transform's right axis follows the path's direction.
    static std::shared_ptr<PathTweener> MoveAlongPath(Transform& transform, std::shared_ptr<const SplinePath> path,
                                                      float from, float to, float duration, bool faceDirection = false);

    // Kills every running tween of the transform (kill callbacks run); returns how many.
    static std::size_t Kill(Transform& transform);

    // A task that completes when the tween completes, and ends as cancelled when the tween
    // is killed (also when its target is destroyed). An empty tween gives a completed task.
    [[nodiscard]] static Task<void> Await(std::shared_ptr<Tweener> tween);

    // The runner the frame loop ticks (hooked into the loop on first use).
    [[nodiscard]] static TweenRunner& Runner();
    [[nodiscard]] static std::size_t ActiveCount() { return Runner().ActiveCount(); }
};

// Turns the transform about z so that its right axis points along `direction` (x, y);
// a zero direction leaves it as it is.
void SetRightAxis(Transform& transform, Vector3 direction);

} // namespace Engine
