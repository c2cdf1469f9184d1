#include "Engine/Core/Application.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace Engine {
namespace {

// How many quick frames in a row show that vsync does not hold the frames.
constexpr int UnpacedFramesBeforeFallback = 30;
// Still frames in a row before the loop sleeps: a change one frame makes is often picked
// up by a component the frame after, without anything to see in between. The count goes
// on through a sleep that its wake time ended, so a timer's frame sleeps again at once.
constexpr int StillFramesBeforeSleep = 2;
// The longest sleep with nothing due.
constexpr double LongestSleepSeconds = 30.0;

Application* current = nullptr;
bool running = false;  // inside Run()

// exit() called in the middle of a run (Xlib calls it when the display goes away while
// the loop waits on it) would destroy the engine's state before the scenes that still
// use it. Everything the game keeps is committed already: the process ends at once.
void EndTheRunAtExit() {
    if (!running) return;
    std::fflush(nullptr);
    std::_Exit(1);
}

// Hooks stay registered across runs. The local static is built on first use, so registering during
// static initialisation works too.
std::vector<std::function<void()>>& TeardownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void ResetWorld() {
    SceneManager::Reset(true);
    DestroyQueue::Flush();
    PlayerLoop::Reset();
    for (auto& hook : TeardownHooks()) hook();
    Assets::Clear();
    DestroyQueue::Reset();
    ComponentSystem::Reset();
    PlayerLoop::Reset();
    FrameRequests::Reset();
    Time::Reset();
}
} // namespace

Application::Application(std::unique_ptr<IClock> clock) : clock_(std::move(clock)) {
    if (current) throw InvalidOperationException("Only one application runs at a time.");
    if (!clock_) clock_ = std::make_unique<FixedStepClock>();
    current = this;
    ResetWorld();
    lastNow_ = 0;
    // After the engine's state exists, so that it runs before that state is destroyed.
    static const bool registered = std::atexit(EndTheRunAtExit) == 0;
    (void)registered;
}

Application::~Application() {
    ResetWorld();
    SceneManager::Reset(false);
    // Cleared last, so teardown callbacks can still call Current().
    current = nullptr;
}

Application* Application::Current() { return current; }

void Application::AddTeardownHook(std::function<void()> hook) { TeardownHooks().push_back(std::move(hook)); }

void Application::RunFrame() {
    using T = PlayerLoopTiming;
    const double now = clock_->Now();
    // A sleep is no stall: timers due in it fire in this frame, at the time they were due.
    const double delta = std::exchange(sleptBefore_, false) ? std::max(now - lastNow_, 0.0) : clock_->NextDelta(lastNow_, now);
    Time::BeginFrame(delta, now);
    lastNow_ = now;
    FrameRequests::BeginFrame();

    PlayerLoop::RunContinuations(T::Initialization);
    PlayerLoop::RunSystems(T::Initialization);
    PlayerLoop::RunSystems(T::EarlyUpdate);
    PlayerLoop::RunContinuations(T::EarlyUpdate);
    ComponentSystem::RunStart();
    PlayerLoop::RunSystems(T::FixedUpdate);
    PlayerLoop::RunContinuations(T::FixedUpdate);
    PlayerLoop::RunSystems(T::PreUpdate);
    PlayerLoop::RunContinuations(T::PreUpdate);
    PlayerLoop::RunContinuations(T::Update);
    ComponentSystem::RunUpdate();
    PlayerLoop::RunSystems(T::Update);
    PlayerLoop::RunSystems(T::PreLateUpdate);
    ComponentSystem::RunLateUpdate();
    PlayerLoop::RunContinuations(T::PreLateUpdate);
    PlayerLoop::RunSystems(T::PostLateUpdate);
    PlayerLoop::RunContinuations(T::PostLateUpdate);
    PlayerLoop::RunContinuations(T::LastPostLateUpdate);
    PlayerLoop::RunSystems(T::LastPostLateUpdate);

    DestroyQueue::Flush();
    SceneManager::ProcessLoads();
    DestroyQueue::Flush();
}

void Application::RunFrames(int count) {
    for (int i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Application::RunFor(double seconds) {
    // The slack absorbs rounding: 60 steps of 1/60 s may add up to just under 1.0, and RunFor(1.0)
    // would then run a 61st frame.
    const double end = Time::UnscaledTime() + seconds - 1e-9;
    while (Time::UnscaledTime() < end && !quitRequested_) RunFrame();
}

bool Application::RunUntil(const std::function<bool()>& predicate, double timeoutSeconds) {
    const double end = Time::UnscaledTime() + timeoutSeconds;
    while (!quitRequested_) {
        if (predicate()) return true;
        // Tested after the predicate, so a timeout of 0 still checks it once and runs no frame.
        if (Time::UnscaledTime() >= end) return false;
        RunFrame();
    }
    return predicate();
}

int Application::Run(std::optional<std::int64_t> maxFrames) {
    using clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    running = true;
    struct Ran {
        ~Ran() { running = false; }
    } ran;
    auto nextFrame = clock::now();
    auto frameStart = nextFrame;
    while (!quitRequested_ && (!maxFrames || frames < *maxFrames)) {
        RunFrame();
        ++frames;
        stillFrames_ = FrameWasStill() ? stillFrames_ + 1 : 0;
        if (idleWait_ && clock_->IsRealTime() && stillFrames_ >= StillFramesBeforeSleep && !quitRequested_) {
            const double longest = Time::RealtimeSinceStartup() + LongestSleepSeconds;
            const auto due = FrameRequests::EarliestWake();
            const bool arrived = idleWait_->WaitUntil(*clock_, std::min(due.value_or(longest), longest));
            ++idleSleeps_;
            sleptBefore_ = true;
            // What arrived may start something that shows only a frame later.
            if (arrived) stillFrames_ = 0;
            frameStart = nextFrame = clock::now();
            unpacedFrames_ = 0;
            continue;
        }
        if (clock_->IsRealTime() && pacedExternally_ && targetFrameRate_ > 0) {
            // Vsync that paces frames holds each one for about a display period; a run of
            // frames shorter than half the target period means nothing is pacing them.
            const auto now = clock::now();
            const auto halfPeriod = std::chrono::nanoseconds(500'000'000LL / targetFrameRate_);
            unpacedFrames_ = now - frameStart < halfPeriod ? unpacedFrames_ + 1 : 0;
            frameStart = now;
            if (unpacedFrames_ >= UnpacedFramesBeforeFallback) {
                Log::Warning("[Application]: the display does not pace the frames; spacing them to " +
                             std::to_string(targetFrameRate_) + " per second");
                pacedExternally_ = false;
                nextFrame = now;
            }
        }
        if (clock_->IsRealTime() && !pacedExternally_ && targetFrameRate_ > 0) {
            nextFrame += std::chrono::nanoseconds(1'000'000'000LL / targetFrameRate_);
            const auto now = clock::now();
            if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
            else nextFrame = now;
        }
    }
    return exitCode_;
}

bool Application::FrameWasStill() {
    return !FrameRequests::FrameRequested() && !PlayerLoop::HasQueuedWork() && !SceneManager::IsLoading();
}

void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

} // namespace Engine
