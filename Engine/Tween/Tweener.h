#pragma once
// The core of a tween: a delay, then a duration over which eased progress goes from 0
// to 1, advanced by explicit time steps. What the progress moves is up to the subclass
// (a position, a shake, a point on a path).
//
// Timing: Advance(delta) first spends delta on the delay; time left over in the step
// that ends the delay already counts as playback. The step that reaches the duration
// applies the exact end value, then the completion callback runs. A tween is advanced
// in seconds of its own time kind (game time follows the time scale, unscaled and real
// time do not); the runner that ticks it picks the matching delta.
#include "Engine/Core/Time.h"
#include "Engine/Tween/AnimationCurve.h"
#include "Engine/Tween/Ease.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {

enum class TweenState {
    Delayed,   // waiting for its delay to pass
    Playing,   // moving
    Completed, // reached its end; the completion callback has run
    Killed,    // stopped before its end; the kill callback has run
};

class Tweener {
public:
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // Setup (meant before the first Advance). Negative values count as 0.
    Tweener& SetDelay(float seconds);
    Tweener& SetEase(Ease ease);
    // Eases by a curve over [0, 1] instead of an ease function (not clamped).
    Tweener& SetEase(AnimationCurve curve);
    Tweener& SetTimeKind(Engine::TimeKind kind);
    // Runs once, after the end value has been applied.
    Tweener& OnComplete(std::function<void()> callback);
    // Runs once when the tween is killed before completing.
    Tweener& OnKill(std::function<void()> callback);
    // Adds a listener told once how the tween ended (true: completed, false: killed),
    // after OnComplete / OnKill. Awaiting a tween uses this.
    Tweener& WhenFinished(std::function<void(bool completed)> listener);
    // What the tween moves, for killing every tween of a target; not dereferenced.
    Tweener& SetTarget(const void* target);
    [[nodiscard]] const void* Target() const { return target_; }
    // Checked before every step: once it answers false the tween is killed without
    // touching its target again (the target has gone).
    Tweener& SetLink(std::function<bool()> isTargetAlive);

    // Advances by `delta` seconds; returns whether the tween is still running afterwards.
    bool Advance(float delta);
    // Jumps to the end: applies the end value and runs the completion callback.
    // Does nothing once finished.
    void Complete();
    // Stops where it is and runs the kill callback. Does nothing once finished.
    void Kill();

    [[nodiscard]] TweenState State() const { return state_; }
    [[nodiscard]] bool IsActive() const { return state_ == TweenState::Delayed || state_ == TweenState::Playing; }
    [[nodiscard]] bool IsComplete() const { return state_ == TweenState::Completed; }
    [[nodiscard]] bool IsKilled() const { return state_ == TweenState::Killed; }
    [[nodiscard]] float Duration() const { return duration_; }
    [[nodiscard]] float Delay() const { return delay_; }
    [[nodiscard]] Engine::TimeKind GetTimeKind() const { return timeKind_; }
    // Playback time elapsed after the delay, at most the duration.
    [[nodiscard]] float Elapsed() const;
    // Elapsed / duration, in [0, 1].
    [[nodiscard]] float Progress() const;
    // The eased progress for a raw progress p in [0, 1] by this tween's ease.
    [[nodiscard]] float EasedProgress(float p) const;

protected:
    explicit Tweener(float duration, Ease ease = DefaultEase);

    // Called once when the delay has passed, before the first value is applied
    // (start values are captured here).
    virtual void OnBegin() {}
    // Applies the value for raw progress p and eased progress e; p = 1 is the end.
    virtual void Apply(float p, float e) = 0;

private:
    bool IsLinkAlive();
    void Begin();
    void Finish();
    void NotifyFinished(bool completed);

    float duration_;
    float delay_ = 0;
    Ease ease_;
    std::optional<AnimationCurve> easeCurve_;
    Engine::TimeKind timeKind_ = Engine::TimeKind::Game;
    std::function<void()> onComplete_;
    std::function<void()> onKill_;
    std::function<bool()> link_;
    std::vector<std::function<void(bool)>> finishedListeners_;
    const void* target_ = nullptr;
    TweenState state_ = TweenState::Delayed;
    double delayElapsed_ = 0;
    double elapsed_ = 0;
    bool begun_ = false;
};

} // namespace Engine
