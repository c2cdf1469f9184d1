#pragma once
// Waits that resume on the frame loop, in a phase (Update unless told).
#include "Engine/Async/Cancellation.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/Time.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

namespace AsyncDetail {

// The shared state of one poll-driven wait: resumed once, by completion or cancellation.
struct WaitState {
    std::coroutine_handle<> handle;
    bool finished = false;
    bool cancelled = false;
    Disposable registration;
    void Finish(bool wasCancelled) {
        if (finished) return;
        finished = true;
        cancelled = wasCancelled;
        registration.Dispose();
        PlayerLoop::Resume(handle);
    }
};

class PollingAwaiter {
public:
    // Without a poll (nullptr) the wait ends at the next run of the phase, as Yield does.
    // A poll that wakesItself says when it is due (FrameRequests::WakeAfter) instead of
    // asking for every frame.
    PollingAwaiter(PlayerLoopTiming timing, CancellationToken token, std::function<bool()> poll, bool checkAtOnce,
                   bool wakesItself = false)
        : timing_(timing), token_(std::move(token)), poll_(std::move(poll)), checkAtOnce_(checkAtOnce),
          wakesItself_(wakesItself) {}
    bool await_ready() {
        if (token_.IsCancellationRequested()) return true;
        return checkAtOnce_ && poll_ && poll_();
    }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume() const;

private:
    PlayerLoopTiming timing_;
    CancellationToken token_;
    std::function<bool()> poll_;
    bool checkAtOnce_;
    bool wakesItself_;
    std::shared_ptr<WaitState> state_;
};

} // namespace AsyncDetail

// Resumes at the next time the phase runs (the next frame when it is running now).
struct YieldAwaiter {
    PlayerLoopTiming timing;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const { PlayerLoop::Post(timing, handle); }
    void await_resume() const noexcept {}
};
[[nodiscard]] inline YieldAwaiter Yield(PlayerLoopTiming timing = PlayerLoopTiming::Update) { return {timing}; }

// Resumes in a later frame than the current one, in the phase.
[[nodiscard]] AsyncDetail::PollingAwaiter NextFrame(PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                                    CancellationToken token = {});
// Resumes after this many frames have begun (0 behaves like Yield).
[[nodiscard]] AsyncDetail::PollingAwaiter DelayFrame(int frames, PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                                     CancellationToken token = {});
// Resumes once this much time of the kind has passed, counted from the next frame.
[[nodiscard]] AsyncDetail::PollingAwaiter Delay(double seconds, TimeKind kind = TimeKind::Game,
                                                PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                                CancellationToken token = {});
[[nodiscard]] inline AsyncDetail::PollingAwaiter Delay(double seconds, CancellationToken token) {
    return Delay(seconds, TimeKind::Game, PlayerLoopTiming::Update, std::move(token));
}
// Resumes when the predicate holds (checked at once, then every frame).
[[nodiscard]] AsyncDetail::PollingAwaiter WaitUntil(std::function<bool()> predicate,
                                                    PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                                    CancellationToken token = {});
[[nodiscard]] AsyncDetail::PollingAwaiter WaitWhile(std::function<bool()> predicate,
                                                    PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                                    CancellationToken token = {});
// Never resumes unless cancelled (then throws OperationCanceledException).
[[nodiscard]] AsyncDetail::PollingAwaiter WaitUntilCanceled(CancellationToken token);

// Completes when every task has; the first failure (in order) is rethrown after all ended.
Task<void> WhenAll(std::vector<Task<void>> tasks);
// Completes with the index of the first task to complete (losers keep running).
Task<int> WhenAny(std::vector<Task<void>> tasks);

} // namespace Engine
