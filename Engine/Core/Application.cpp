/*
 * Drives one run of the engine: the constructor and destructor both clear the engine's static
 * state, and the run methods step RunFrame until a limit, a predicate or Quit stops them. RunFrame
 * takes the time from the clock, then passes through player loop phases, component callbacks,
 * deferred destruction and scene loads in a fixed order.
 */
#include "Engine/Core/Application.h"

#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// How many quick frames in a row show that vsync does not hold the frames.
constexpr int UnpacedFramesBeforeFallback = 30;

Application* current = nullptr;

// Hooks stay registered across runs. The local static is built on first use, so registering during
// static initialisation works too.
std::vector<std::function<void()>>& TeardownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Runs at both ends of a run, so hooks must cope with having nothing to clean up. Scenes go before
// assets, so their destroy callbacks can still find assets. The queue and player loop are cleared
// again at the end because hooks and asset callbacks may have queued more.
void ResetWorld() {
    SceneManager::Reset(true);
    DestroyQueue::Flush();
    PlayerLoop::Reset();
    for (auto& hook : TeardownHooks()) hook();
    Assets::Clear();
    DestroyQueue::Reset();
    ComponentSystem::Reset();
    PlayerLoop::Reset();
    Time::Reset();
}
} // namespace

Application::Application(std::unique_ptr<IClock> clock) : clock_(std::move(clock)) {
    if (current) throw InvalidOperationException("Only one application runs at a time.");
    if (!clock_) clock_ = std::make_unique<FixedStepClock>();
    current = this;
    ResetWorld();
    lastNow_ = 0;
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
    Time::BeginFrame(clock_->NextDelta(lastNow_, now), now);
    lastNow_ = now;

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

    // Objects destroyed this frame go before loads are processed; the second flush takes what the
    // loads queued, so it does not wait for the next frame.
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
    auto nextFrame = clock::now();
    auto frameStart = nextFrame;
    while (!quitRequested_ && (!maxFrames || frames < *maxFrames)) {
        RunFrame();
        ++frames;
        if (clock_->IsRealTime() && pacedExternally_ && targetFrameRate_ > 0) {
            // Vsync that paces frames holds each one for about a display period; a run of
            // frames shorter than half the target period means nothing is pacing them.
            const auto now = clock::now();
            // At a target of 60 this is 8,333,333 ns. Thirty frames in a row below it bring the
            // fallback; one slower frame sets the count back to 0.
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
            // Deadlines advance by whole periods, so a slightly long frame is made up by a shorter
            // sleep. A deadline already passed restarts from now, so a long stall is not followed
            // by a burst of unspaced frames.
            nextFrame += std::chrono::nanoseconds(1'000'000'000LL / targetFrameRate_);
            const auto now = clock::now();
            if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
            else nextFrame = now;
        }
    }
    return exitCode_;
}

void Application::Quit(int exitCode) {
    quitRequested_ = true;
    exitCode_ = exitCode;
}

} // namespace Engine
