#pragma once
// Ticks a set of tweens once per frame. Tweens added while the runner is ticking start
// on the next tick; finished tweens are dropped after the tick. A tween whose step
// throws is killed, and the error is logged, so one broken callback cannot stop the rest.
#include "Engine/Tween/Tweener.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class TweenRunner {
public:
    // Starts ticking `tween` (ignored when empty or already finished); returns it for chaining.
    template <typename T>
    std::shared_ptr<T> Add(std::shared_ptr<T> tween) {
        AddTweener(tween);
        return tween;
    }

    // One frame: game-time tweens advance by `deltaTime`, unscaled ones by
    // `unscaledDeltaTime`, real-time ones by `realDeltaTime` (unscaled when negative).
    void Update(float deltaTime, float unscaledDeltaTime, float realDeltaTime = -1);

    // Kills every running tween (kill callbacks run).
    void KillAll();
    // Kills the running tweens whose target is `target`; returns how many.
    std::size_t KillTweensOf(const void* target);
    // Drops every tween without running any callback (the run they belong to has ended).
    void Clear();

    // Tweens added and not yet finished.
    [[nodiscard]] std::size_t ActiveCount() const;

private:
    void AddTweener(std::shared_ptr<Tweener> tween);

    std::vector<std::shared_ptr<Tweener>> tweens_;
    bool updating_ = false;
    bool clearRequested_ = false;
};

} // namespace Engine
