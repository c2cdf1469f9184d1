#pragma once
// Frame time as the game sees it. Scaled delta = unscaled delta x time scale.
#include <cstdint>

namespace Engine {

enum class TimeKind { Game, Unscaled, Real };

class Time {
public:
    [[nodiscard]] static float DeltaTime() { return static_cast<float>(delta_); }
    [[nodiscard]] static float UnscaledDeltaTime() { return static_cast<float>(unscaledDelta_); }
    [[nodiscard]] static double RealDeltaTime() { return realDelta_; }
    [[nodiscard]] static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds since start, scaled and unscaled.
    [[nodiscard]] static double TimeSinceStart() { return time_; }
    [[nodiscard]] static double UnscaledTime() { return unscaledTime_; }
    // Seconds of the clock since start (a fixed-step clock advances it by its step).
    [[nodiscard]] static double RealtimeSinceStartup() { return realtime_; }
    [[nodiscard]] static std::int64_t FrameCount() { return frameCount_; }
    // The delta of a kind of time for this frame.
    [[nodiscard]] static double Delta(TimeKind kind);

    // Frame loop only.
    static void BeginFrame(double unscaledDelta, double realNow);
    static void Reset();

private:
    static inline double delta_ = 0, unscaledDelta_ = 0, realDelta_ = 0;
    static inline double time_ = 0, unscaledTime_ = 0, realtime_ = 0;
    static inline float timeScale_ = 1;
    static inline std::int64_t frameCount_ = 0;
};

// Where frame time comes from.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the clock started.
    [[nodiscard]] virtual double Now() = 0;
    // The unscaled delta of the next frame, given the time of the previous one.
    [[nodiscard]] virtual double NextDelta(double previousNow, double now) = 0;
    // Whether the loop should wait for real time (a real clock) or run flat out.
    [[nodiscard]] virtual bool IsRealTime() const = 0;
};

// Wall-clock time; a long stall counts as at most maxDelta seconds of game time.
class RealClock final : public IClock {
public:
    explicit RealClock(double maxDelta = 0.25);
    double Now() override;
    double NextDelta(double previousNow, double now) override;
    bool IsRealTime() const override { return true; }

private:
    double start_;
    double maxDelta_;
};

// Every frame lasts exactly one step, however long it really took.
class FixedStepClock final : public IClock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double Now() override { return now_ += step_; }
    double NextDelta(double, double) override { return step_; }
    bool IsRealTime() const override { return false; }
    [[nodiscard]] double Step() const { return step_; }

private:
    double step_;
    double now_ = 0;
};

} // namespace Engine
