/*
 * Turns conditions into waits that a coroutine can suspend on, and combines running tasks. The
 * factories pack a phase, a token and usually a poll into a PollingAwaiter; once it suspends, the
 * player loop and the token's callback share one WaitState, and whichever calls Finish first
 * decides whether the wait completes or throws. WhenAll and WhenAny build on tasks instead, the
 * latter through a shared CompletionSource.
 */
#include "Engine/Async/Awaitables.h"

#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/FrameRequests.h"

namespace Engine {
namespace AsyncDetail {

void PollingAwaiter::await_suspend(std::coroutine_handle<> handle) {
    state_ = std::make_shared<WaitState>();
    state_->handle = handle;
    // Held weakly, because a strong capture would keep the wait state alive for as long as the
    // token keeps the callback.
    std::weak_ptr<WaitState> weak = state_;
    if (token_.CanBeCanceled())
        state_->registration = token_.Register([weak] {
            if (auto state = weak.lock()) state->Finish(true);
        });
    // The loop's lambdas own the state themselves, since resuming the coroutine can destroy this
    // awaiter while they still run.
    auto state = state_;
    if (!poll_) {
        // Nothing to poll: the next run of the phase ends the wait, exactly as Yield does.
        PlayerLoop::Post(timing_, [state] { state->Finish(false); });
        return;
    }
    PlayerLoop::AddPoller(timing_, [state, poll = std::move(poll_)] {
        // A cancelled wait leaves its poller behind; this ends it without calling a poll whose
        // captures may be gone.
        if (state->finished) return true;
        if (!poll()) return false;
        state->Finish(false);
        // What the resumed task set going may show only in the next frame.
        FrameRequests::RequestFrame();
        return true;
    }, wakesItself_);
}

void PollingAwaiter::await_resume() const {
    // Without a state the coroutine never suspended, so the token decides. After a suspension only
    // the recorded outcome counts: a token cancelled after the poll succeeded does not throw.
    if ((state_ && state_->cancelled) || (!state_ && token_.IsCancellationRequested())) throw OperationCanceledException();
}

} // namespace AsyncDetail

AsyncDetail::PollingAwaiter NextFrame(PlayerLoopTiming timing, CancellationToken token) {
    const auto frame = Time::FrameCount();
    return {timing, std::move(token), [frame] { return Time::FrameCount() > frame; }, false};
}

AsyncDetail::PollingAwaiter DelayFrame(int frames, PlayerLoopTiming timing, CancellationToken token) {
    if (frames <= 0) return {timing, std::move(token), nullptr, false};
    // Called in frame 10 with 3 frames, the wait ends in frame 13.
    const auto target = Time::FrameCount() + frames;
    return {timing, std::move(token), [target] { return Time::FrameCount() >= target; }, false};
}

AsyncDetail::PollingAwaiter Delay(double seconds, TimeKind kind, PlayerLoopTiming timing, CancellationToken token) {
    struct Elapsed {
        std::int64_t startFrame;
        double elapsed = 0;
    };
    auto state = std::make_shared<Elapsed>(Elapsed{Time::FrameCount()});
    // A still screen sleeps until the wait is due.
    if (seconds > 0) FrameRequests::WakeAfter(seconds, kind);
    return {timing, std::move(token),
            [state, seconds, kind] {
                if (Time::FrameCount() == state->startFrame) {
                    FrameRequests::WakeAfter(seconds, kind);
                    return false; // the frame of the call does not count
                }
                state->elapsed += Time::Delta(kind);
                // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than
                // 1.0 and would otherwise cost an extra frame.
                if (state->elapsed >= seconds - 1e-9) return true;
                FrameRequests::WakeAfter(seconds - state->elapsed, kind);
                return false;
            },
            seconds <= 0, true};
}

AsyncDetail::PollingAwaiter WaitUntil(std::function<bool()> predicate, PlayerLoopTiming timing, CancellationToken token) {
    return {timing, std::move(token), std::move(predicate), true};
}

AsyncDetail::PollingAwaiter WaitWhile(std::function<bool()> predicate, PlayerLoopTiming timing, CancellationToken token) {
    return {timing, std::move(token), [predicate = std::move(predicate)] { return !predicate(); }, true};
}

AsyncDetail::PollingAwaiter WaitUntilCanceled(CancellationToken token) {
    // Only the token ends it, and a cancellation comes with work of its own.
    return {PlayerLoopTiming::Update, std::move(token), [] { return false; }, false, true};
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    std::exception_ptr first;
    for (auto& task : tasks) {
        try {
            // Tasks start eagerly, so awaiting them in turn does not run them one after another.
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

namespace {
Task<void> SignalWhenDone(Task<void> task, int index, std::shared_ptr<CompletionSource<int>> winner) {
    try {
        co_await task;
        winner->TrySetResult(index);
    } catch (...) {
        // A failure or cancellation that arrives first also settles the race; later outcomes are
        // ignored.
        winner->TrySetException(std::current_exception());
    }
}
} // namespace

Task<int> WhenAny(std::vector<Task<void>> tasks) {
    // Shared, because losing tasks still use it after WhenAny has returned.
    auto winner = std::make_shared<CompletionSource<int>>();
    for (std::size_t i = 0; i < tasks.size(); ++i)
        SignalWhenDone(std::move(tasks[i]), static_cast<int>(i), winner).Forget();
    co_return co_await winner->GetTask();
}

} // namespace Engine
