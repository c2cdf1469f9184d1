#pragma once
// A task completed from outside: by a result, a cancellation or an error.
// Any number of callers may await it; the first Try... call wins.
#include "Engine/Async/Task.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/PlayerLoop.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace Engine {

namespace AsyncDetail {

struct CompletionStateBase {
    bool done = false;
    std::exception_ptr error;
    std::vector<std::coroutine_handle<>> waiters;
    void ResumeWaiters() {
        auto waiting = std::move(waiters);
        waiters.clear();
        for (auto handle : waiting) PlayerLoop::Resume(handle);
    }
};

template <class T>
struct CompletionState : CompletionStateBase {
    std::optional<T> value;
};
template <>
struct CompletionState<void> : CompletionStateBase {};

template <class T>
struct CompletionAwaiter {
    std::shared_ptr<CompletionState<T>> state;
    bool await_ready() const noexcept { return state->done; }
    void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
    T await_resume() const {
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

} // namespace AsyncDetail

template <class T = void>
class CompletionSource {
public:
    CompletionSource() : state_(std::make_shared<AsyncDetail::CompletionState<T>>()) {}

    template <class U = T, class = std::enable_if_t<!std::is_void_v<U>>>
    bool TrySetResult(U value) {
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        return Complete(nullptr);
    }
    template <class U = T, class = std::enable_if_t<std::is_void_v<U>>>
    bool TrySetResult() {
        if (state_->done) return false;
        return Complete(nullptr);
    }
    bool TrySetCanceled() {
        if (state_->done) return false;
        return Complete(std::make_exception_ptr(OperationCanceledException()));
    }
    bool TrySetException(std::exception_ptr error) {
        if (state_->done) return false;
        return Complete(std::move(error));
    }

    [[nodiscard]] bool IsCompleted() const { return state_->done; }
    // A task that completes with this source (each call gives a new awaiter).
    [[nodiscard]] Task<T> GetTask() const { return Await(state_); }
    // Awaitable directly: co_await source.
    [[nodiscard]] AsyncDetail::CompletionAwaiter<T> operator co_await() const { return {state_}; }

private:
    static Task<T> Await(std::shared_ptr<AsyncDetail::CompletionState<T>> state) {
        // A named awaiter: GCC 12 destroys a temporary awaiter inside co_return twice.
        AsyncDetail::CompletionAwaiter<T> awaiter{std::move(state)};
        co_return co_await awaiter;
    }
    bool Complete(std::exception_ptr error) {
        auto state = state_; // waiters may drop this source
        state->done = true;
        state->error = std::move(error);
        state->ResumeWaiters();
        return true;
    }
    std::shared_ptr<AsyncDetail::CompletionState<T>> state_;
};

} // namespace Engine
