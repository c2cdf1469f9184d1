#pragma once
// The three callbacks a stream talks to. A missing error handler rethrows the
// error to whoever raised it, so a failure nobody listens for is never lost.
#include <concepts>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace Engine {

template <class T> class Observer {
  public:
    using NextHandler = std::function<void(const T&)>;
    using ErrorHandler = std::function<void(std::exception_ptr)>;
    using CompletedHandler = std::function<void()>;

    Observer() = default;
    explicit Observer(NextHandler onNext, ErrorHandler onError = {}, CompletedHandler onCompleted = {})
        : onNext_(std::move(onNext)), onError_(std::move(onError)), onCompleted_(std::move(onCompleted)) {}

    void OnNext(const T& value) const {
        if (onNext_) onNext_(value);
    }
    void OnError(std::exception_ptr error) const {
        if (onError_)
            onError_(error);
        else
            std::rethrow_exception(error);
    }
    void OnCompleted() const {
        if (onCompleted_) onCompleted_();
    }

  private:
    NextHandler onNext_;
    ErrorHandler onError_;
    CompletedHandler onCompleted_;
};

// A value handler: takes the value, or nothing (handy for Unit streams).
template <class F, class T>
concept NextHandlerFor = std::invocable<F&, const T&> || std::invocable<F&>;

namespace Detail {

template <class T, class F> std::function<void(const T&)> MakeNextHandler(F&& handler) {
    if constexpr (std::invocable<F&, const T&>) {
        return std::function<void(const T&)>(std::forward<F>(handler));
    } else {
        return [inner = std::forward<F>(handler)](const T&) mutable { inner(); };
    }
}

} // namespace Detail
} // namespace Engine
