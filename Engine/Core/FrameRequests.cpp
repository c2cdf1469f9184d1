#include "Engine/Core/FrameRequests.h"

#include <algorithm>
#include <mutex>

namespace Engine {
namespace {

struct Waker {
    std::mutex mutex;
    std::function<void()> wake;
};
// Never destroyed: what is torn down at exit (the scenes, the services) may still post
// work, and with it wake the loop.
Waker& TheWaker() {
    static Waker* waker = new Waker;
    return *waker;
}

} // namespace

void FrameRequests::RequestFrame() { requested_ = true; }

void FrameRequests::WakeAfter(double seconds, TimeKind kind) {
    if (kind == TimeKind::Game) {
        // Stopped game time brings nothing due.
        if (Time::TimeScale() <= 0) return;
        seconds /= Time::TimeScale();
    }
    if (seconds < 0) seconds = 0;
    const double at = Time::RealtimeSinceStartup() + seconds + WakeMargin;
    if (earliest_ < 0 || at < earliest_) earliest_ = at;
    // Only those that can share the earliest's wake matter.
    if (at <= earliest_ + CoalesceSeconds) wakes_.push_back(at);
}

void FrameRequests::WakeFromAnyThread() {
    auto& waker = TheWaker();
    std::lock_guard lock(waker.mutex);
    if (waker.wake) waker.wake();
}

void FrameRequests::BeginFrame() {
    requested_ = false;
    earliest_ = -1;
    wakes_.clear();
}

std::optional<double> FrameRequests::EarliestWake() {
    if (earliest_ < 0) return std::nullopt;
    double last = earliest_;
    for (const double at : wakes_)
        if (at <= earliest_ + CoalesceSeconds) last = std::max(last, at);
    return last;
}

void FrameRequests::SetWaker(std::function<void()> waker) {
    auto& shared = TheWaker();
    std::lock_guard lock(shared.mutex);
    shared.wake = std::move(waker);
}

void FrameRequests::Reset() {
    BeginFrame();
    SetWaker(nullptr);
}

} // namespace Engine
