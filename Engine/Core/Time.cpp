/*
 * Advances the global frame times once per BeginFrame call and supplies the steady-clock readings
 * for real time; Delta picks among the three deltas of the current frame.
 */
#include "Engine/Core/Time.h"

#include <algorithm>
#include <chrono>

namespace Engine {

double Time::Delta(TimeKind kind) {
    switch (kind) {
    case TimeKind::Game: return delta_;
    case TimeKind::Unscaled: return unscaledDelta_;
    case TimeKind::Real: return realDelta_;
    }
    return delta_;
}

void Time::BeginFrame(double unscaledDelta, double realNow) {
    ++frameCount_;
    unscaledDelta_ = unscaledDelta;
    delta_ = unscaledDelta * timeScale_;
    // The first frame has no earlier reading to subtract. Later real deltas are not capped: after
    // a 2 second stall, a RealClock with a 0.25 limit gives 0.25 unscaled and 2 here.
    realDelta_ = frameCount_ == 1 ? unscaledDelta : realNow - realtime_;
    realtime_ = realNow;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = realDelta_ = 0;
    time_ = unscaledTime_ = realtime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
}

namespace {
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

RealClock::RealClock(double maxDelta) : start_(SteadySeconds()), maxDelta_(maxDelta) {}
double RealClock::Now() { return SteadySeconds() - start_; }
double RealClock::NextDelta(double previousNow, double now) { return std::clamp(now - previousNow, 0.0, maxDelta_); }

} // namespace Engine
