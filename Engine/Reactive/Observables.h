#pragma once
// Free functions that make streams or combine several of them.
#include "Engine/Reactive/Observable.h"

#include <optional>

namespace Engine::Observables {

template <class T> Observable<T> Create(typename Observable<T>::SubscribeFunction subscribe) {
    return Observable<T>(std::move(subscribe));
}

// One value at once, then completion.
template <class T> Observable<std::decay_t<T>> Return(T&& value) {
    using V = std::decay_t<T>;
    return Observable<V>([value = V(std::forward<T>(value))](const Observer<V>& observer) {
        observer.OnNext(value);
        observer.OnCompleted();
        return Disposable{};
    });
}

// Completion at once, no value.
template <class T> Observable<T> Empty() {
    return Observable<T>([](const Observer<T>& observer) {
        observer.OnCompleted();
        return Disposable{};
    });
}

// Never emits, never ends.
template <class T> Observable<T> Never() { return Observable<T>(); }

template <class T> Observable<T> Throw(std::exception_ptr error) {
    return Observable<T>([error](const Observer<T>& observer) {
        observer.OnError(error);
        return Disposable{};
    });
}

// The latest value of every source, as a list in source order. It emits first once
// every source has produced a value, then on each value of any source. It completes
// when all sources have completed, or at once when a source completes without ever
// producing a value (or the list is empty), since it could never emit.
template <class T> Observable<std::vector<T>> CombineLatest(std::vector<Observable<T>> sources) {
    using Values = std::vector<T>;
    return Observable<Values>([sources = std::move(sources)](const Observer<Values>& downstream) {
        if (sources.empty()) {
            downstream.OnCompleted();
            return Disposable{};
        }
        struct State {
            std::vector<std::optional<T>> latest;
            std::size_t withValue = 0;
            std::size_t completed = 0;
            bool stopped = false;
            std::vector<Disposable> subscriptions;
            void Stop() {
                stopped = true;
                for (auto& subscription : subscriptions)
                    subscription.Dispose();
            }
        };
        auto state = std::make_shared<State>();
        state->latest.resize(sources.size());
        std::weak_ptr<State> weak = state;
        for (std::size_t i = 0; i < sources.size() && !state->stopped; ++i) {
            auto subscription = sources[i].Subscribe(Observer<T>(
                [current = state, downstream, i](const T& value) {
                    if (current->stopped) return;
                    if (!current->latest[i]) ++current->withValue;
                    current->latest[i] = value;
                    if (current->withValue < current->latest.size()) return;
                    Values values;
                    values.reserve(current->latest.size());
                    for (const auto& latest : current->latest)
                        values.push_back(*latest);
                    downstream.OnNext(values);
                },
                [current = state, downstream](std::exception_ptr error) {
                    if (current->stopped) return;
                    current->Stop();
                    downstream.OnError(error);
                },
                [current = state, downstream, i] {
                    if (current->stopped) return;
                    ++current->completed;
                    if (current->latest[i] && current->completed < current->latest.size()) return;
                    current->Stop();
                    downstream.OnCompleted();
                }));
            state->subscriptions.push_back(subscription);
            if (state->stopped) subscription.Dispose();
        }
        return Disposable([weak] {
            if (auto current = weak.lock()) current->Stop();
        });
    });
}

// The values of every source as they come; completes when all have completed.
template <class T> Observable<T> Merge(std::vector<Observable<T>> sources) {
    return Observable<T>([sources = std::move(sources)](const Observer<T>& downstream) {
        if (sources.empty()) {
            downstream.OnCompleted();
            return Disposable{};
        }
        struct State {
            std::size_t completed = 0;
            std::size_t count = 0;
            bool stopped = false;
            std::vector<Disposable> subscriptions;
            void Stop() {
                stopped = true;
                for (auto& subscription : subscriptions)
                    subscription.Dispose();
            }
        };
        auto state = std::make_shared<State>();
        state->count = sources.size();
        std::weak_ptr<State> weak = state;
        for (std::size_t i = 0; i < sources.size() && !state->stopped; ++i) {
            auto subscription = sources[i].Subscribe(Observer<T>(
                [current = state, downstream](const T& value) {
                    if (!current->stopped) downstream.OnNext(value);
                },
                [current = state, downstream](std::exception_ptr error) {
                    if (current->stopped) return;
                    current->Stop();
                    downstream.OnError(error);
                },
                [current = state, downstream] {
                    if (current->stopped) return;
                    if (++current->completed < current->count) return;
                    current->Stop();
                    downstream.OnCompleted();
                }));
            state->subscriptions.push_back(subscription);
            if (state->stopped) subscription.Dispose();
        }
        return Disposable([weak] {
            if (auto current = weak.lock()) current->Stop();
        });
    });
}

template <class T, class... Rest>
requires(std::convertible_to<Rest, Observable<T>>&&...) Observable<T> Merge(const Observable<T>& first,
                                                                            const Rest&... rest) {
    return Merge(std::vector<Observable<T>>{first, Observable<T>(rest)...});
}

// A Unit on every frame.
inline Observable<Unit> EveryFrame(IFrameScheduler& scheduler) {
    return Observable<Unit>([clock = &scheduler](const Observer<Unit>& observer) {
        return clock->EveryFrame([observer] { observer.OnNext(Unit{}); });
    });
}

// A reading of `read` at once, then one on every frame.
template <class F>
auto ObserveEveryFrame(F read, IFrameScheduler& scheduler) -> Observable<std::decay_t<std::invoke_result_t<F&>>> {
    using V = std::decay_t<std::invoke_result_t<F&>>;
    return Observable<V>([read, clock = &scheduler](const Observer<V>& observer) mutable {
        observer.OnNext(read());
        return clock->EveryFrame([read, observer]() mutable { observer.OnNext(read()); });
    });
}

// A reading of `read` at once, then on every frame in which it differs from the last one.
template <class F> auto ObserveEveryValueChanged(F read, IFrameScheduler& scheduler) {
    return ObserveEveryFrame(std::move(read), scheduler).DistinctUntilChanged();
}

} // namespace Engine::Observables
