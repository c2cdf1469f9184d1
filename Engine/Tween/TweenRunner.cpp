#include "Engine/Tween/TweenRunner.h"

#include "Engine/Core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Engine {

namespace {

void KillQuietly(Tweener& tween) {
    try {
        tween.Kill();
    } catch (...) {
        // Its kill callback failed as well; the tween is stopped either way.
    }
}

void AdvanceGuarded(Tweener& tween, float delta) {
    try {
        tween.Advance(delta);
    } catch (const std::exception& error) {
        Log::Exception(std::string("[TweenRunner]: a tween failed: ") + error.what());
        KillQuietly(tween);
    } catch (...) {
        Log::Exception("[TweenRunner]: a tween failed with an unknown error");
        KillQuietly(tween);
    }
}

} // namespace

void TweenRunner::AddTweener(std::shared_ptr<Tweener> tween) {
    if (!tween || !tween->IsActive()) return;
    if (std::find(tweens_.begin(), tweens_.end(), tween) != tweens_.end()) return;
    tweens_.push_back(std::move(tween));
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime, float realDeltaTime) {
    if (realDeltaTime < 0) realDeltaTime = unscaledDeltaTime;
    if (updating_) return; // a callback ticking the runner again would advance tweens twice
    updating_ = true;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && !clearRequested_; ++i) {
        // Hold a reference: a callback may add tweens and reallocate the list.
        const std::shared_ptr<Tweener> tween = tweens_[i];
        const TimeKind kind = tween->GetTimeKind();
        const float delta = kind == TimeKind::Game ? deltaTime : kind == TimeKind::Unscaled ? unscaledDeltaTime : realDeltaTime;
        AdvanceGuarded(*tween, delta);
    }
    if (clearRequested_) tweens_.clear();
    clearRequested_ = false;
    std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& tween) { return !tween->IsActive(); });
    updating_ = false;
}

void TweenRunner::KillAll() {
    // Kill callbacks may add tweens; those are kept.
    auto running = std::move(tweens_);
    tweens_.clear();
    for (const auto& tween : running) tween->Kill();
    std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& tween) { return !tween->IsActive(); });
}

std::size_t TweenRunner::KillTweensOf(const void* target) {
    if (!target) return 0;
    std::vector<std::shared_ptr<Tweener>> matching;
    for (const auto& tween : tweens_) {
        if (tween->IsActive() && tween->Target() == target) matching.push_back(tween);
    }
    for (const auto& tween : matching) tween->Kill();
    if (!updating_) {
        std::erase_if(tweens_, [](const std::shared_ptr<Tweener>& tween) { return !tween->IsActive(); });
    }
    return matching.size();
}

void TweenRunner::Clear() {
    if (updating_) {
        clearRequested_ = true; // the tick still walks the list; it drops it when done
        return;
    }
    tweens_.clear();
}

std::size_t TweenRunner::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tween) { return tween->IsActive(); }));
}

} // namespace Engine
