#pragma once
// The frame clock the time-based operators run on. The frame loop implements it
// (one thread, callbacks run between frames); tests use a fake they advance by hand.
#include "Engine/Reactive/Disposable.h"

#include <functional>

namespace Engine {

class IFrameScheduler {
  public:
    virtual ~IFrameScheduler() = default;

    // The clock, in seconds.
    [[nodiscard]] virtual double Now() const = 0;
    // The scheduler owns a scheduled action until it has run or been cancelled; the
    // returned handle must not own it (hold it weakly), or a subscription that is
    // never disposed would keep itself alive.

    // Runs the action once, on the first frame at least `seconds` from now; disposing cancels it.
    virtual Disposable ScheduleAfter(double seconds, std::function<void()> action) = 0;
    // Runs the action once per frame until disposed.
    virtual Disposable EveryFrame(std::function<void()> action) = 0;
};

} // namespace Engine
