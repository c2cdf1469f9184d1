/*
 * Carries one tween from its delay through playback to a single end, completed or killed. Advance
 * and Complete both check the link, call Begin so the subclass can capture its start, feed
 * progress to Apply and end in Finish, while Kill leaves from either active state. The state
 * changes and the callbacks leave their fields before they run, so a callback that calls Complete
 * or Kill again finds the tween finished and nothing runs twice.
 */
#include "Engine/Tween/Tweener.h"

#include "Engine/Core/Math.h"

#include <algorithm>
#include <utility>

namespace Engine {

namespace {
// Fixed frame steps (1/60 s in floats) do not add up to round durations exactly; this
// keeps a 0.5 s tween at 30 frames instead of 31.
constexpr double StepTolerance = 1e-5;
} // namespace

Tweener::Tweener(float duration, Ease ease) : duration_(std::max(0.0f, duration)), ease_(ease) {}

Tweener& Tweener::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tweener& Tweener::SetEase(Ease ease) {
    ease_ = ease;
    // EasedProgress prefers a curve whenever one is set, so a leftover curve would hide the new
    // ease.
    easeCurve_.reset();
    return *this;
}

Tweener& Tweener::SetEase(AnimationCurve curve) {
    easeCurve_ = std::move(curve);
    return *this;
}

Tweener& Tweener::SetTimeKind(TimeKind kind) {
    timeKind_ = kind;
    return *this;
}

Tweener& Tweener::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

Tweener& Tweener::OnKill(std::function<void()> callback) {
    onKill_ = std::move(callback);
    return *this;
}

Tweener& Tweener::WhenFinished(std::function<void(bool completed)> listener) {
    if (listener) finishedListeners_.push_back(std::move(listener));
    return *this;
}

Tweener& Tweener::SetTarget(const void* target) {
    target_ = target;
    return *this;
}

void Tweener::NotifyFinished(bool completed) {
    // The list is moved out first, so a listener that adds another one does not grow the vector
    // being walked.
    auto listeners = std::move(finishedListeners_);
    finishedListeners_.clear();
    for (auto& listener : listeners) listener(completed);
}

Tweener& Tweener::SetLink(std::function<bool()> isTargetAlive) {
    link_ = std::move(isTargetAlive);
    return *this;
}

float Tweener::EasedProgress(float p) const {
    if (easeCurve_) return easeCurve_->Evaluate(p);
    return Easing::Evaluate(ease_, p);
}

float Tweener::Elapsed() const { return static_cast<float>(std::min<double>(elapsed_, duration_)); }

float Tweener::Progress() const {
    if (state_ == TweenState::Completed) return 1;
    if (duration_ <= 0) return 0;
    return Mathf::Clamp01(static_cast<float>(elapsed_ / duration_));
}

bool Tweener::IsLinkAlive() {
    if (!link_ || link_()) return true;
    Kill();
    return false;
}

void Tweener::Begin() {
    state_ = TweenState::Playing;
    if (!begun_) {
        // Complete also calls Begin on a tween that is already playing; the flag keeps OnBegin
        // from capturing start values halfway.
        begun_ = true;
        OnBegin();
    }
}

// The listeners hear of the end even when the callback throws.
void Tweener::Finish() {
    Apply(1.0f, EasedProgress(1.0f));
    state_ = TweenState::Completed;
    onKill_ = nullptr;
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    try {
        if (callback) callback();
    } catch (...) {
        NotifyFinished(true);
        throw;
    }
    NotifyFinished(true);
}

bool Tweener::Advance(float delta) {
    if (!IsActive() || !IsLinkAlive()) return false;
    double step = std::max(0.0f, delta);
    if (state_ == TweenState::Delayed) {
        delayElapsed_ += step;
        if (delayElapsed_ + StepTolerance < delay_) return true;
        // What exceeds the delay becomes playback: a 0.5 s delay ticked by 0.2 s ends on the third
        // step with about 0.1 s left over.
        step = delayElapsed_ - delay_;
        if (step < StepTolerance) step = 0; // rounding of the frame steps, not playback
        Begin();
        if (!IsActive()) return false; // killed from its own start
    }
    elapsed_ += step;
    // A zero duration passes this test at once, so the division below does not see 0.
    if (elapsed_ + StepTolerance >= duration_) {
        elapsed_ = duration_;
        Finish();
        return false;
    }
    const float p = static_cast<float>(elapsed_ / duration_);
    Apply(p, EasedProgress(p));
    // Apply runs subclass code that may have killed the tween.
    return IsActive();
}

void Tweener::Complete() {
    if (!IsActive() || !IsLinkAlive()) return;
    Begin();
    elapsed_ = duration_;
    Finish();
}

void Tweener::Kill() {
    if (!IsActive()) return;
    state_ = TweenState::Killed;
    onComplete_ = nullptr;
    auto callback = std::move(onKill_);
    onKill_ = nullptr;
    try {
        if (callback) callback();
    } catch (...) {
        NotifyFinished(false);
        throw;
    }
    NotifyFinished(false);
}

} // namespace Engine
