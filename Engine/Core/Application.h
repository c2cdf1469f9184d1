#pragma once
// Owns one run of the frame loop. Tests make one with a fixed-step clock and
// drive it frame by frame; the game makes one and calls Run().
#include "Engine/Core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Engine {

// How the frame loop sleeps on a still screen (see FrameRequests): the window waits on its
// event queue, a test moves its own clock on.
class IIdleWait {
public:
    virtual ~IIdleWait() = default;
    // Returns when something arrives (input, a window event, FrameRequests::WakeFromAnyThread)
    // or the clock reaches `until` (its Now(); nothing due: no time limit). True when
    // something arrived, false when the time came.
    virtual bool WaitUntil(IClock& clock, std::optional<double> until) = 0;
};

class Application {
public:
    // A fixed-step clock of 1/60 s unless another clock is given.
    explicit Application(std::unique_ptr<IClock> clock = nullptr);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Destroys every scene, data asset and waiting task of the run.
    ~Application();

    [[nodiscard]] static Application* Current();

    void RunFrame();
    void RunFrames(int count);
    // Runs frames until this much game-clock time (unscaled) has passed.
    void RunFor(double seconds);
    // Runs frames until the predicate holds (checked after each frame) or the
    // unscaled timeout passes; returns whether it held.
    bool RunUntil(const std::function<bool()>& predicate, double timeoutSeconds);
    // Runs until Quit() or, when maxFrames is set, that many frames; returns the exit code.
    int Run(std::optional<std::int64_t> maxFrames = std::nullopt);

    void Quit(int exitCode = 0);
    [[nodiscard]] bool IsQuitRequested() const { return quitRequested_; }
    [[nodiscard]] int ExitCode() const { return exitCode_; }
    [[nodiscard]] IClock& Clock() { return *clock_; }
    // With a real clock and no other pacing (vsync), frames are spaced to this rate.
    void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    // Something else (the window's vsync) paces frames. Run() checks that it does: when
    // frames keep coming far faster than the target rate (a display that ignores vsync),
    // it logs that once and spaces them itself.
    void SetPacedExternally(bool paced) {
        pacedExternally_ = paced;
        unpacedFrames_ = 0;
    }
    [[nodiscard]] bool IsPacedExternally() const { return pacedExternally_; }
    // With a real clock, Run() sleeps through still frames with this (none: it never
    // sleeps, every frame runs at the target rate).
    void SetIdleWait(std::unique_ptr<IIdleWait> wait) { idleWait_ = std::move(wait); }
    // Sleeps Run() has made so far.
    [[nodiscard]] std::int64_t IdleSleeps() const { return idleSleeps_; }
    // Whether the frame just run leaves nothing to do until something arrives or a wake
    // time comes: it asked for no next frame, queued no work and loaded no scene.
    [[nodiscard]] static bool FrameWasStill();

    // Work that must run when any run ends (registered once per process).
    static void AddTeardownHook(std::function<void()> hook);

private:
    std::unique_ptr<IClock> clock_;
    double lastNow_ = 0;
    bool quitRequested_ = false;
    int exitCode_ = 0;
    int targetFrameRate_ = 60;
    bool pacedExternally_ = false;
    int unpacedFrames_ = 0;  // frames in a row that came in well under the target period
    std::unique_ptr<IIdleWait> idleWait_;
    std::int64_t idleSleeps_ = 0;
    int stillFrames_ = 0;       // still frames in a row
    bool sleptBefore_ = false;  // the frame to come follows a sleep
};

} // namespace Engine
