#pragma once
// A real-time frame loop whose clock the test holds: frames that follow one another are a
// step of the clock apart (the display's pace), and a sleep of the loop moves the clock
// straight to the wake time (or to the end of the run, where it quits). Each sleep is
// noted with when it began and where it ended.
#include "Engine/Core/Application.h"
#include "Engine/Core/PlayerLoop.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace Hollowpine::Testing {

class HeldClock final : public Engine::IClock {
public:
    double Now() override {
        if (stepDue) now += step;
        stepDue = false;
        return now;
    }
    double NextDelta(double previousNow, double current) override { return std::clamp(current - previousNow, 0.0, 0.25); }
    bool IsRealTime() const override { return true; }
    double now = 0;
    double step = 1.0 / 60.0;
    bool stepDue = false;  // a frame ended: the next one comes a step later
};

struct Sleep {
    double from;
    double to;
};

class HeldWait final : public Engine::IIdleWait {
public:
    HeldWait(HeldClock& clock, Engine::Application& app, double end) : clock_(clock), app_(app), end_(end) {}
    bool WaitUntil(Engine::IClock&, std::optional<double> until) override {
        // The sleep takes the place of the wait for the display.
        clock_.stepDue = false;
        const double to = std::min(until.value_or(end_), end_);
        sleeps->push_back({clock_.now, to});
        clock_.now = std::max(clock_.now, to);
        if (clock_.now >= end_) app_.Quit();
        return false;
    }
    std::shared_ptr<std::vector<Sleep>> sleeps = std::make_shared<std::vector<Sleep>>();

private:
    HeldClock& clock_;
    Engine::Application& app_;
    double end_;
};

// An application on a held clock that sleeps through still frames.
struct SleepingLoop {
    explicit SleepingLoop(double frameSeconds = 1.0 / 60.0) {
        auto owned = std::make_unique<HeldClock>();
        owned->step = frameSeconds;
        clock = owned.get();
        app = std::make_unique<Engine::Application>(std::move(owned));
        app->SetTargetFrameRate(0);  // the clock, not the wall, spaces the frames
    }
    // Runs the loop until the clock reaches end; returns the sleeps it made.
    std::vector<Sleep> RunUntil(double end) {
        auto wait = std::make_unique<HeldWait>(*clock, *app, end);
        auto sleeps = wait->sleeps;
        app->SetIdleWait(std::move(wait));
        auto ticking = Engine::PlayerLoop::AddSystem(Engine::PlayerLoopTiming::LastPostLateUpdate, [this, end] {
            clock->stepDue = true;
            if (clock->now + clock->step >= end) app->Quit();
        });
        app->Run();
        ticking.Dispose();
        app->SetIdleWait(nullptr);
        return *sleeps;
    }
    HeldClock* clock = nullptr;
    std::unique_ptr<Engine::Application> app;
};

} // namespace Hollowpine::Testing
