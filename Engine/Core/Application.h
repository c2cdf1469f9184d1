#pragma once
// Owns one run of the frame loop. Tests make one with a fixed-step clock and
// drive it frame by frame; the game makes one and calls Run().
#include "Engine/Core/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Engine {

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
};

} // namespace Engine
