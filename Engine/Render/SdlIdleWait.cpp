/*
 * Puts the frame loop to sleep until an SDL event, a deadline or a wake from another thread. The
 * constructor hands Wake to FrameRequests; Wake sets a flag under the mutex, then signals both
 * kinds of sleep, the condition variable and SDL's queue. WaitUntil returns true for an event or a
 * wake, false once the time has passed.
 */
#include "Engine/Render/SdlIdleWait.h"

#include "Engine/Core/FrameRequests.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace Engine {

SdlIdleWait::SdlIdleWait(SDL_Window* window) : window_(window), wakeEvent_(SDL_RegisterEvents(1)) {
    FrameRequests::SetWaker([this] { Wake(); });
}

// The waker holds this object's address, so it is taken back before the members go.
SdlIdleWait::~SdlIdleWait() { FrameRequests::SetWaker(nullptr); }

void SdlIdleWait::Wake() {
    {
        std::lock_guard lock(mutex_);
        wakeRequested_ = true;
    }
    woken_.notify_all();
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) return;
    SDL_Event event{};
    event.type = wakeEvent_;
    SDL_PushEvent(&event);
}

bool SdlIdleWait::WaitUntil(IClock& clock, std::optional<double> until) {
    {
        std::lock_guard lock(mutex_);
        // A wake posted before the sleep ends it at once, and is used up by doing so.
        if (std::exchange(wakeRequested_, false)) return true;
    }
    const auto msUntil = [&]() -> long long {
        if (!until) return -1;
        // Rounded up so as not to wake early: 0.4 ms left waits 1 ms, a past time gives 0, and -1
        // means no deadline.
        return std::max(0LL, static_cast<long long>(std::ceil((*until - clock.Now()) * 1000.0)));
    };
    const bool shown = window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    if (shown) {
        const long long ms = msUntil();
        if (ms == 0) return false;
        const int timeout = ms < 0 ? -1 : static_cast<int>(std::min<long long>(ms, std::numeric_limits<int>::max()));
        // Without an event to fill in, the event stays queued for the input to read.
        const bool arrived = SDL_WaitEventTimeout(nullptr, timeout) == 1;
        std::lock_guard lock(mutex_);
        // The pushed event is what ends this kind of sleep; a flag left set would end the next one
        // too.
        wakeRequested_ = false;
        return arrived;
    }
    for (;;) {
        SDL_PumpEvents();
        if (SDL_PeepEvents(nullptr, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) return true;
        const long long ms = msUntil();
        if (ms == 0) return false;
        // With 600 ms left the steps are 250, 250 and 100, so a window event is noticed within
        // about one step.
        const long long step = ms < 0 ? HiddenStepMs : std::min<long long>(ms, HiddenStepMs);
        std::unique_lock lock(mutex_);
        if (woken_.wait_for(lock, std::chrono::milliseconds(step), [this] { return wakeRequested_; })) {
            wakeRequested_ = false;
            return true;
        }
    }
}

} // namespace Engine
