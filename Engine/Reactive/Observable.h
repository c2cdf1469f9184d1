#pragma once
// A stream of values: a subscribe function that is handed an observer and returns
// the subscription. Everything here is synchronous and runs on the caller's thread.
//
// Ownership runs from a source down to its observers: a source keeps what it
// notifies alive, and a Disposable only asks for the end of a subscription (it
// owns nothing). So dropping a handle keeps the subscription running, and a
// subscription whose source is destroyed is freed with it. Operators follow the
// same rule: their per-subscription state is held by the observer they give
// their source, and their Disposable holds it weakly.
//
// Style: a stream is transformed by member chains (`clicks.Where(...).Select(...)`);
// streams are made or combined by the free functions in Observables.h
// (`Observables::CombineLatest(list)`, `Observables::Merge(list)`).
#include "Engine/Reactive/Disposable.h"
#include "Engine/Reactive/IFrameScheduler.h"
#include "Engine/Reactive/Observer.h"
#include "Engine/Reactive/Unit.h"

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

template <class T> class Observable;

// The Subscribe overloads shared by everything that can be observed; Derived
// provides AsObservable().
template <class Derived, class T> class ObservableSource {
  public:
    Disposable Subscribe(const Observer<T>& observer) const { return Self().AsObservable().Subscribe(observer); }

    template <NextHandlerFor<T> F> Disposable Subscribe(F&& onNext) const {
        return Subscribe(Observer<T>(Detail::MakeNextHandler<T>(std::forward<F>(onNext))));
    }
    template <NextHandlerFor<T> F> Disposable Subscribe(F&& onNext, std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>(Detail::MakeNextHandler<T>(std::forward<F>(onNext)), {}, std::move(onCompleted)));
    }
    template <NextHandlerFor<T> F>
    Disposable Subscribe(F&& onNext, std::function<void(std::exception_ptr)> onError) const {
        return Subscribe(Observer<T>(Detail::MakeNextHandler<T>(std::forward<F>(onNext)), std::move(onError)));
    }
    template <NextHandlerFor<T> F>
    Disposable Subscribe(F&& onNext, std::function<void(std::exception_ptr)> onError,
                         std::function<void()> onCompleted) const {
        return Subscribe(Observer<T>(Detail::MakeNextHandler<T>(std::forward<F>(onNext)), std::move(onError),
                                     std::move(onCompleted)));
    }

    // Lets any source be passed where a stream is expected.
    operator Observable<T>() const { return Self().AsObservable(); }

  protected:
    ~ObservableSource() = default;

  private:
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

template <class T> class Observable : public ObservableSource<Observable<T>, T> {
  public:
    using ValueType = T;
    using SubscribeFunction = std::function<Disposable(const Observer<T>&)>;

    // A stream that never emits.
    Observable() = default;
    explicit Observable(SubscribeFunction subscribe) : subscribe_(std::move(subscribe)) {}

    using ObservableSource<Observable<T>, T>::Subscribe;

    // Subscribes. The observer hears nothing after an error, a completion or
    // disposal, and the source is released as soon as the stream ends.
    Disposable Subscribe(const Observer<T>& observer) const;

    [[nodiscard]] Observable<T> AsObservable() const { return *this; }

    // Operators (defined in ObservableOperators.h).
    template <class F>
    [[nodiscard]] auto Select(F selector) const -> Observable<std::decay_t<std::invoke_result_t<F&, const T&>>>;
    [[nodiscard]] Observable<T> Where(std::function<bool(const T&)> predicate) const;
    // Drops a value equal (operator==) to the one before it.
    [[nodiscard]] Observable<T> DistinctUntilChanged() const;
    [[nodiscard]] Observable<T> Skip(std::size_t count) const;
    // The first `count` values, then completion.
    [[nodiscard]] Observable<T> Take(std::size_t count) const;
    // The first value, then completion; an error if the source ends without one.
    [[nodiscard]] Observable<T> First() const;
    [[nodiscard]] Observable<Unit> AsUnitObservable() const;
    // Emits the latest value once `seconds` have passed without a new one.
    [[nodiscard]] Observable<T> Throttle(double seconds, IFrameScheduler& scheduler) const;
    // Emits a value, then ignores the source for `seconds`.
    [[nodiscard]] Observable<T> ThrottleFirst(double seconds, IFrameScheduler& scheduler) const;
    // Collects values and emits them together once `seconds` have passed without a new one.
    [[nodiscard]] Observable<std::vector<T>> BufferUntilQuiet(double seconds, IFrameScheduler& scheduler) const;

  private:
    SubscribeFunction subscribe_;
};

template <class T> Disposable Observable<T>::Subscribe(const Observer<T>& observer) const {
    if (!subscribe_) return {};
    struct Sink {
        Observer<T> observer;
        bool stopped = false;
        Disposable upstream;
    };
    auto sink = std::make_shared<Sink>();
    sink->observer = observer;
    Observer<T> guarded(
        [sink](const T& value) {
            if (!sink->stopped) sink->observer.OnNext(value);
        },
        [sink](std::exception_ptr error) {
            if (sink->stopped) return;
            sink->stopped = true;
            sink->upstream.Dispose();
            sink->observer.OnError(error);
        },
        [sink] {
            if (sink->stopped) return;
            sink->stopped = true;
            sink->upstream.Dispose();
            sink->observer.OnCompleted();
        });
    Disposable upstream = subscribe_(guarded);
    sink->upstream = upstream;
    if (sink->stopped) upstream.Dispose(); // the stream ended while subscribing
    // The source owns the subscription; the handle only asks for its end, so a
    // subscription whose source is gone is freed with it.
    std::weak_ptr<Sink> weak = sink;
    return Disposable([weak] {
        auto current = weak.lock();
        if (!current) return;
        current->stopped = true;
        current->upstream.Dispose();
    });
}

} // namespace Engine

#include "Engine/Reactive/ObservableOperators.h"
