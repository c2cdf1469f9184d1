#pragma once
// Task<T>: an eager coroutine. Calling a Task-returning function runs it at once
// until its first wait; it has one awaiter, carries a value or an exception, and
// can be left running with Forget(), which reports a failure nobody awaited.
// A task dropped without Forget() keeps running too, and its failure is also reported.
// A member coroutine of an Object keeps that object's memory alive until it ends.
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/PlayerLoop.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T = void>
class Task;

namespace AsyncDetail {

// Frames that nobody owns any more; destroyed at the end of a run if still waiting.
void RegisterDetached(std::coroutine_handle<> handle);
void UnregisterDetached(std::coroutine_handle<> handle);
// Logs (and hands to the handler) a failure that nobody awaited.
void ReportUnobserved(std::exception_ptr error);

struct PromiseBase {
    PromiseBase() = default;
    // The first parameter of a member coroutine is the object itself: keep it alive.
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) {
        using Plain = std::remove_cvref_t<First>;
        if constexpr (std::is_base_of_v<Object, Plain>) keepAlive = first.weak_from_this().lock();
        else if constexpr (std::is_pointer_v<Plain>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<Plain>>;
            if constexpr (std::is_base_of_v<Object, Pointee>)
                if (first) keepAlive = first->weak_from_this().lock();
        }
    }

    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    std::shared_ptr<Object> keepAlive;
    bool detached = false;

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> self) noexcept {
            auto& promise = self.promise();
            promise.keepAlive.reset();
            if (promise.detached) {
                if (promise.exception) ReportUnobserved(promise.exception);
                UnregisterDetached(self);
                self.destroy();
                return;
            }
            if (auto next = promise.continuation) PlayerLoop::Resume(next);
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct Promise : PromiseBase {
    using PromiseBase::PromiseBase;
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& result) {
        value.emplace(std::forward<U>(result));
    }
};

template <>
struct Promise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};

} // namespace AsyncDetail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = AsyncDetail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Release(); }

    [[nodiscard]] bool IsValid() const { return static_cast<bool>(handle_); }
    [[nodiscard]] bool IsCompleted() const { return handle_ && handle_.done(); }
    [[nodiscard]] bool IsFaulted() const { return IsCompleted() && handle_.promise().exception; }
    [[nodiscard]] bool IsCanceled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(handle_.promise().exception);
        } catch (const OperationCanceledException&) {
            return true;
        } catch (...) {
            return false;
        }
    }
    [[nodiscard]] bool IsCompletedSuccessfully() const { return IsCompleted() && !handle_.promise().exception; }
    // The result of a completed task; rethrows its failure.
    decltype(auto) Result() const {
        if (!IsCompleted()) throw InvalidOperationException("The task has not completed yet.");
        if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
        if constexpr (!std::is_void_v<T>) return *handle_.promise().value;
    }

    // Leaves the task running on its own; a failure is reported when it ends.
    void Forget() {
        if (!handle_) return;
        if (handle_.done()) {
            if (handle_.promise().exception) AsyncDetail::ReportUnobserved(handle_.promise().exception);
            handle_.destroy();
        } else {
            handle_.promise().detached = true;
            handle_.promise().continuation = {};
            AsyncDetail::RegisterDetached(handle_);
        }
        handle_ = {};
    }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.done(); }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle.promise().continuation = awaiting; }
        decltype(auto) await_resume() {
            if (!handle) throw InvalidOperationException("Awaiting an empty task.");
            handle.promise().continuation = {};
            if (handle.promise().exception) std::rethrow_exception(handle.promise().exception);
            if constexpr (!std::is_void_v<T>) return std::move(*handle.promise().value);
        }
    };
    Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() const&& noexcept { return Awaiter{handle_}; }

private:
    void Release() {
        if (!handle_) return;
        if (handle_.done()) {
            handle_.destroy();
        } else {
            // Still running and nobody will await it: it finishes on its own.
            handle_.promise().detached = true;
            handle_.promise().continuation = {};
            AsyncDetail::RegisterDetached(handle_);
        }
        handle_ = {};
    }
    Handle handle_;
};

namespace AsyncDetail {
template <class T>
Task<T> Promise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
} // namespace AsyncDetail

// Ready-made tasks.
inline Task<void> CompletedTask() { co_return; }
template <class T>
Task<T> FromResult(T value) {
    co_return value;
}
inline Task<void> FromException(std::exception_ptr error) {
    std::rethrow_exception(error);
    co_return;
}
inline Task<void> FromCanceled() {
    throw OperationCanceledException();
    co_return;
}

// Handles failures of forgotten tasks (the crash reporter installs one); the log always gets them.
void SetUnobservedExceptionHandler(std::function<void(std::exception_ptr)> handler);
// Destroys every detached task frame still waiting (end of a run).
void DestroyDetachedTasks();
[[nodiscard]] std::size_t DetachedTaskCount();

} // namespace Engine
