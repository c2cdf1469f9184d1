/*
 * Builds the member operators as wrappers whose work sits in a subscribe function. An operator
 * copies its source into that function; when it runs, it subscribes to the source with an observer
 * that changes, drops or delays values before passing them downstream. Counters, last values and
 * timers are created inside it, so two subscribers do not share them. Operators that only touch
 * values send errors and completion through Detail::Forwarding, while First, Throttle and
 * BufferUntilQuiet handle these themselves. Time-based operators keep a raw pointer to the
 * scheduler, which must outlive their observables and subscriptions.
 */
#pragma once
// Member operators of Observable<T>. Included by Observable.h; not meant to be included alone.
#include "Engine/Core/Exceptions.h"
#include "Engine/Reactive/Observable.h"

#include <concepts>
#include <optional>

namespace Engine {

namespace Detail {

// The choice is made at compile time, so DistinctUntilChanged also compiles for a T without ==.
template <class T> bool AreEqual(const T& left, const T& right) {
    if constexpr (std::equality_comparable<T>) {
        return left == right;
    } else {
        return false; // values that cannot be compared always count as new
    }
}

// Forwards an observer's error and completion; used by operators that only change values.
template <class TIn, class TOut, class F> Observer<TIn> Forwarding(const Observer<TOut>& downstream, F onNext) {
    // Both handlers hold their own copy of downstream, so it lives as long as the source keeps the
    // observer. With no error handler downstream, OnError rethrows into the source.
    return Observer<TIn>(
        std::move(onNext), [downstream](std::exception_ptr error) { downstream.OnError(error); },
        [downstream] { downstream.OnCompleted(); });
}

} // namespace Detail

template <class T>
template <class F>
auto Observable<T>::Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>> {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    // The source is copied because `this` is often a temporary in a member chain. Both lambdas are
    // mutable so that a selector with a non-const call operator works.
    return Observable<U>([source = *this, selector](const Observer<U>& downstream) mutable {
        return source.Subscribe(Detail::Forwarding<T>(downstream, [downstream, selector](const T& value) mutable {
            // The optional lets U lack a default constructor and carries the result out of the try
            // block. OnNext stays outside it, so an exception thrown by a subscriber is not
            // reported as a selector failure.
            std::optional<U> mapped;
            try {
                mapped.emplace(selector(value));
            } catch (...) {
                downstream.OnError(std::current_exception());
                return;
            }
            downstream.OnNext(*mapped);
        }));
    });
}

template <class T> Observable<T> Observable<T>::Where(std::function<bool(const T&)> predicate) const {
    return Observable<T>([source = *this, predicate](const Observer<T>& downstream) {
        return source.Subscribe(Detail::Forwarding<T>(downstream, [downstream, predicate](const T& value) {
            bool passes = false;
            // Only the predicate is guarded, not the OnNext below. An empty predicate throws
            // std::bad_function_call here, which also reaches downstream as an error.
            try {
                passes = predicate(value);
            } catch (...) {
                downstream.OnError(std::current_exception());
                return;
            }
            if (passes) downstream.OnNext(value);
        }));
    });
}

template <class T> Observable<T> Observable<T>::DistinctUntilChanged() const {
    return Observable<T>([source = *this](const Observer<T>& downstream) {
        // Shared because the handler is stored in a std::function: copies of it must see the same
        // last value. Empty means nothing has arrived yet, so the first value passes.
        auto last = std::make_shared<std::optional<T>>();
        return source.Subscribe(Detail::Forwarding<T>(downstream, [downstream, last](const T& value) {
            // Compares with the previous value only: 1, 1, 2, 1 comes out as 1, 2, 1. The new
            // value is stored before it is forwarded, so a value raised from inside OnNext is
            // compared with this one.
            if (*last && Detail::AreEqual(**last, value)) return;
            *last = value;
            downstream.OnNext(value);
        }));
    });
}

template <class T> Observable<T> Observable<T>::Skip(std::size_t count) const {
    return Observable<T>([source = *this, count](const Observer<T>& downstream) {
        auto skipped = std::make_shared<std::size_t>(0);
        return source.Subscribe(Detail::Forwarding<T>(downstream, [downstream, skipped, count](const T& value) {
            // With count 2 and values a, b, c, the counter goes to 1 and 2 while a and b are
            // dropped, then c passes. A count of 0 lets the first value through.
            if (*skipped < count) {
                ++*skipped;
                return;
            }
            downstream.OnNext(value);
        }));
    });
}

template <class T> Observable<T> Observable<T>::Take(std::size_t count) const {
    return Observable<T>([source = *this, count](const Observer<T>& downstream) {
        // Handled before subscribing: the completion below is only reached after a value, so
        // Take(0) would otherwise have to wait for the source.
        if (count == 0) {
            downstream.OnCompleted();
            return Disposable{};
        }
        auto taken = std::make_shared<std::size_t>(0);
        return source.Subscribe(Detail::Forwarding<T>(downstream, [downstream, taken, count](const T& value) {
            // With count 2 and values a, b, c, b raises the counter to 2 and is followed by
            // completion; c stops here.
            if (*taken >= count) return;
            ++*taken;
            downstream.OnNext(value);
            if (*taken == count) downstream.OnCompleted();
        }));
    });
}

template <class T> Observable<T> Observable<T>::First() const {
    return Observable<T>([source = *this](const Observer<T>& downstream) {
        // Tells the two endings apart: a source that completes after a value has nothing more to
        // report, while one that completes without any becomes an error.
        auto received = std::make_shared<bool>(false);
        return source.Subscribe(Observer<T>(
            [downstream, received](const T& value) {
                // The flag is set before OnNext, so a second value raised from inside the
                // subscriber is dropped.
                if (*received) return;
                *received = true;
                downstream.OnNext(value);
                downstream.OnCompleted();
            },
            [downstream](std::exception_ptr error) { downstream.OnError(error); },
            [downstream, received] {
                if (*received) return;
                downstream.OnError(
                    std::make_exception_ptr(InvalidOperationException("Sequence contains no elements.")));
            }));
    });
}

template <class T> Observable<Unit> Observable<T>::AsUnitObservable() const {
    return Select([](const T&) { return Unit{}; });
}

// Emits a value once the source has been quiet for `seconds`. With 1 second and values at 0.0 and
// 0.4, the second value cancels the first timer and starts one due at 1.4, which delivers only the
// second value.
template <class T> Observable<T> Observable<T>::Throttle(double seconds, IFrameScheduler& scheduler) const {
    return Observable<T>([source = *this, seconds, clock = &scheduler](const Observer<T>& downstream) {
        struct State {
            Observer<T> downstream;
            std::optional<T> pending;
            Disposable timer;
            Disposable upstream;
        };
        auto state = std::make_shared<State>();
        state->downstream = downstream;
        // The source's handlers own the state; the flush and the returned handle only watch it. A
        // timer kept in the state therefore does not own that state through its callback, and both
        // do nothing once it is gone.
        std::weak_ptr<State> weak = state;
        auto flush = [weak] {
            auto current = weak.lock();
            if (!current || !current->pending) return;
            T value = std::move(*current->pending);
            // Moving the value out leaves the optional engaged, so without the reset a later flush
            // would send it again. Resetting before OnNext also keeps a new value that the
            // subscriber causes to arrive.
            current->pending.reset();
            current->downstream.OnNext(value);
        };
        state->upstream = source.Subscribe(Observer<T>(
            [state, flush, seconds, clock](const T& value) {
                state->pending = value;
                // Cancelling the old timer restarts the quiet period; otherwise it would flush the
                // new value too early.
                state->timer.Dispose();
                state->timer = clock->ScheduleAfter(seconds, flush);
            },
            [state](std::exception_ptr error) {
                // An error discards the waiting value, unlike completion, which delivers it first.
                state->timer.Dispose();
                state->pending.reset();
                state->downstream.OnError(error);
            },
            [state, flush] {
                state->timer.Dispose();
                flush(); // the last value is not lost when the source ends
                state->downstream.OnCompleted();
            }));
        return Disposable([weak] {
            if (auto current = weak.lock()) {
                current->timer.Dispose();
                current->upstream.Dispose();
            }
        });
    });
}

// Passes a value at once, then drops others for `seconds`. With 1 second, a value at 2.0 passes
// and sets openAt to 3.0; 2.5 is dropped without extending the window, and 3.0 passes because the
// comparison is strict.
template <class T> Observable<T> Observable<T>::ThrottleFirst(double seconds, IFrameScheduler& scheduler) const {
    return Observable<T>([source = *this, seconds, clock = &scheduler](const Observer<T>& downstream) {
        auto openAt = std::make_shared<std::optional<double>>();
        return source.Subscribe(Detail::Forwarding<T>(downstream, [downstream, openAt, seconds, clock](const T& value) {
            const double now = clock->Now();
            if (*openAt && now < **openAt) return;
            *openAt = now + seconds;
            downstream.OnNext(value);
        }));
    });
}

template <class T>
Observable<std::vector<T>> Observable<T>::BufferUntilQuiet(double seconds, IFrameScheduler& scheduler) const {
    using Batch = std::vector<T>;
    // Same timer and ownership scheme as Throttle, but values are collected instead of replaced:
    // with 1 second, values at 0.0 and 0.4 arrive as one list at about 1.4.
    return Observable<Batch>([source = *this, seconds, clock = &scheduler](const Observer<Batch>& downstream) {
        struct State {
            Observer<Batch> downstream;
            Batch batch;
            Disposable timer;
            Disposable upstream;
        };
        auto state = std::make_shared<State>();
        state->downstream = downstream;
        std::weak_ptr<State> weak = state;
        auto flush = [weak] {
            auto current = weak.lock();
            // An empty batch is never sent, so a source that completes without values gives only
            // completion.
            if (!current || current->batch.empty()) return;
            // The batch is emptied before OnNext, so values arriving from inside the subscriber
            // start the next batch.
            Batch batch = std::move(current->batch);
            current->batch.clear();
            current->downstream.OnNext(batch);
        };
        state->upstream = source.Subscribe(Observer<T>(
            [state, flush, seconds, clock](const T& value) {
                state->batch.push_back(value);
                state->timer.Dispose();
                state->timer = clock->ScheduleAfter(seconds, flush);
            },
            [state](std::exception_ptr error) {
                state->timer.Dispose();
                state->batch.clear();
                state->downstream.OnError(error);
            },
            [state, flush] {
                // The remaining batch goes out before completion; on error it is thrown away
                // instead.
                state->timer.Dispose();
                flush();
                state->downstream.OnCompleted();
            }));
        return Disposable([weak] {
            if (auto current = weak.lock()) {
                current->timer.Dispose();
                current->upstream.Dispose();
            }
        });
    });
}

} // namespace Engine
