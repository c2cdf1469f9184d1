/*
 * Lets tests of time-based operators decide when time passes. Both kinds of action are kept as
 * shared entries, and disposing a handle just flags its entry; Frame skips flagged entries and
 * removes them once it has run the others.
 */
#pragma once
// A frame clock advanced by hand: each Frame() moves time on, runs the timers that
// have come due, then the per-frame actions.
#include "Engine/Reactive/IFrameScheduler.h"

#include <memory>
#include <vector>

namespace Engine::Testing {

class FakeFrameScheduler final : public IFrameScheduler {
  public:
    [[nodiscard]] double Now() const override { return now_; }

    Disposable ScheduleAfter(double seconds, std::function<void()> action) override {
        auto entry = std::make_shared<Entry>(Entry{now_ + seconds, std::move(action), false});
        timers_.push_back(entry);
        // The weak pointer keeps the handle from extending the action's life, and makes a late
        // Dispose harmless once the entry is gone.
        return Disposable([weak = std::weak_ptr<Entry>(entry)] {
            if (auto current = weak.lock()) current->cancelled = true;
        });
    }

    Disposable EveryFrame(std::function<void()> action) override {
        auto entry = std::make_shared<Entry>(Entry{0, std::move(action), false});
        frameActions_.push_back(entry);
        return Disposable([weak = std::weak_ptr<Entry>(entry)] {
            if (auto current = weak.lock()) current->cancelled = true;
        });
    }

    void Frame(double delta) {
        now_ += delta;
        // Iterates over a copy because an action may schedule more timers, which would invalidate
        // iterators. Those new timers wait for the next Frame.
        auto timers = timers_;
        for (auto& timer : timers) {
            // A timer due exactly now runs. Due timers run in the order they were scheduled, not
            // by due time.
            if (timer->cancelled || timer->due > now_) continue;
            // Flagged before the call, so the timer runs once and no longer counts as pending
            // inside its own action.
            timer->cancelled = true;
            timer->action();
        }
        std::erase_if(timers_, [](const auto& timer) { return timer->cancelled; });
        // Copied after the timers ran, so a per-frame action added by a timer already runs in this
        // frame.
        auto actions = frameActions_;
        for (auto& action : actions) {
            if (!action->cancelled) action->action();
        }
        std::erase_if(frameActions_, [](const auto& action) { return action->cancelled; });
    }

    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i)
            Frame(delta);
    }

    // Skips flagged entries, which stay in the list until the next Frame.
    [[nodiscard]] std::size_t PendingTimers() const {
        std::size_t count = 0;
        for (const auto& timer : timers_)
            count += timer->cancelled ? 0 : 1;
        return count;
    }
    [[nodiscard]] std::size_t FrameActions() const {
        std::size_t count = 0;
        for (const auto& action : frameActions_)
            count += action->cancelled ? 0 : 1;
        return count;
    }

  private:
    struct Entry {
        // Absolute time on the now_ clock, not a delay.
        double due;
        std::function<void()> action;
        bool cancelled;
    };
    double now_ = 0;
    std::vector<std::shared_ptr<Entry>> timers_;
    std::vector<std::shared_ptr<Entry>> frameActions_;
};

} // namespace Engine::Testing
