#pragma once
// Whether the next frame is needed, or when. A still screen runs no frames at all: when a
// frame asked for no other, nothing is queued and no wait polls a condition, the frame
// loop sleeps until input, a window event, work from another thread or the earliest wake
// time asked for, and the frame after the sleep sees the whole time slept as its delta.
//
// Anything that changes over time says so, every frame it runs:
//   - RequestFrame(): it changes again next frame (a playing tween, timeline, particle
//     effect, skeleton animation, a hand that bobs, a scroll that settles).
//   - WakeAfter(seconds): it will change then and not before (a blink, a help delay, a
//     caret). The wake comes a hair after the time, so a clock that sums frame deltas
//     has surely reached it. Wakes asked for within CoalesceSeconds of the earliest are
//     served by one: the loop wakes at the last of them, a few milliseconds late for the
//     others (less than a display period), instead of once for each.
// A request holds for the frame it is made in: one that is not repeated lapses, so a
// component that stops animating needs no call to say so.
#include "Engine/Core/Time.h"

#include <functional>
#include <optional>
#include <vector>

namespace Engine {

class FrameRequests {
public:
    static void RequestFrame();
    static void WakeAfter(double seconds, TimeKind kind = TimeKind::Unscaled);
    // Any thread: cuts a sleep short (work was posted for the frame loop).
    static void WakeFromAnyThread();

    // Frame loop only.
    static void BeginFrame();
    [[nodiscard]] static bool FrameRequested() { return requested_; }
    // The clock time (the clock's Now()) the loop should wake at: the earliest wake asked
    // for this frame, or the last one asked for within CoalesceSeconds after it.
    [[nodiscard]] static std::optional<double> EarliestWake();
    // How another thread ends a sleep (the window's event queue, a test's clock).
    static void SetWaker(std::function<void()> waker);
    static void Reset();

    // How much later than asked a wake comes.
    static constexpr double WakeMargin = 1e-4;
    // How far apart two wakes may be and still be served by one.
    static constexpr double CoalesceSeconds = 0.005;

private:
    static inline bool requested_ = false;
    static inline double earliest_ = -1;  // none when negative
    static inline std::vector<double> wakes_;  // every wake asked for this frame
};

} // namespace Engine
