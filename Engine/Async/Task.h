#pragma once
// Task<T>: an eager coroutine. Calling a Task-returning function runs it at once
// until its first wait; it has one awaiter, carries a value or an exception, and
// can be left running with Forget(), which reports a failure nobody awaited.
// A task dropped without Forget() keeps running too, and its failure is also reported,
// as is the failure of a finished task dropped before anyone looked at it (awaited it,
// read Result(), IsFaulted() or IsCanceled()).
//
// A member coroutine of an Object (one whose first parameter is the object, by
// reference or pointer) belongs to that object: a destroyed object's coroutines stop.
// Every co_await in its body checks the object when it resumes; once the object has
// been destroyed (a component also when its scene object has), the await throws
// OperationCanceledException instead of returning, so the body unwinds without reaching
// the code after it and the task ends as cancelled. Until the task ends, its frame also
// keeps the object's memory alive (a component's scene object too), so the unwinding
// and any handler on the way never read freed memory; they must not expect a live object.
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

// The awaiter behind a co_await expression, as the language would find it.
template <class Awaitable>
decltype(auto) AwaiterOf(Awaitable&& awaitable) {
    if constexpr (requires { std::forward<Awaitable>(awaitable).operator co_await(); })
        return std::forward<Awaitable>(awaitable).operator co_await();
    else if constexpr (requires { operator co_await(std::forward<Awaitable>(awaitable)); })
        return operator co_await(std::forward<Awaitable>(awaitable));
    else
        return std::forward<Awaitable>(awaitable);
}

struct PromiseBase;

// Wraps each await of a task: on resumption, a task whose object is gone is cancelled.
// An awaiter that the expression names or creates is held by reference (it lives until
// the end of the full expression); one made by operator co_await is held here.
template <class Inner>
struct OwnedAwaiter {
    Inner inner;
    const PromiseBase& promise;
    bool await_ready() { return inner.await_ready(); }
    template <class Promise>
    decltype(auto) await_suspend(std::coroutine_handle<Promise> handle) {
        return inner.await_suspend(handle);
    }
    decltype(auto) await_resume();
};

struct PromiseBase {
    PromiseBase() = default;
    // The first parameter of a member coroutine is the object itself.
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) {
        using Plain = std::remove_cvref_t<First>;
        if constexpr (std::is_base_of_v<Object, Plain>) Bind(first);
        else if constexpr (std::is_pointer_v<Plain>) {
            using Pointee = std::remove_cv_t<std::remove_pointer_t<Plain>>;
            if constexpr (std::is_base_of_v<Object, Pointee>)
                if (first) Bind(*first);
        }
    }

    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    // The object the coroutine belongs to, and what it stands on (a component's scene object).
    std::shared_ptr<const Object> keepAlive;
    std::shared_ptr<const Object> keepOwner;
    bool detached = false;
    bool observed = false;

    // Whether the object the coroutine belongs to has been destroyed.
    [[nodiscard]] bool IsOwnerDestroyed() const noexcept { return keepAlive && !keepAlive->IsAlive(); }

    template <class Awaitable>
    auto await_transform(Awaitable&& awaitable) {
        return OwnedAwaiter<decltype(AwaiterOf(std::forward<Awaitable>(awaitable)))>{
            AwaiterOf(std::forward<Awaitable>(awaitable)), *this};
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> self) noexcept {
            auto& promise = self.promise();
            promise.keepAlive.reset();
            promise.keepOwner.reset();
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

private:
    void Bind(const Object& object);
};

template <class Inner>
decltype(auto) OwnedAwaiter<Inner>::await_resume() {
    if (promise.IsOwnerDestroyed()) throw OperationCanceledException();
    return inner.await_resume();
}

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
    [[nodiscard]] bool IsFaulted() const {
        if (!IsCompleted() || !handle_.promise().exception) return false;
        handle_.promise().observed = true;
        return true;
    }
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
        handle_.promise().observed = true;
        if (handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
        if constexpr (!std::is_void_v<T>) return *handle_.promise().value;
    }

    // Leaves the task running on its own; a failure is reported when it ends.
    void Forget() {
        if (!handle_) return;
        if (handle_.done()) {
            auto& promise = handle_.promise();
            if (promise.exception && !promise.observed) AsyncDetail::ReportUnobserved(promise.exception);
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
            handle.promise().observed = true;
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
            // A failure nobody looked at is reported, as Forget() would.
            auto& promise = handle_.promise();
            if (promise.exception && !promise.observed) AsyncDetail::ReportUnobserved(promise.exception);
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
