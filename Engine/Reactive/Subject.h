#pragma once
// A stream that is fed by hand and heard by any number of subscribers.
// Subscribers are told in subscription order. One that subscribes during a
// notification hears from the next one on; one that is disposed during a
// notification is not called again. After OnError or OnCompleted the subject is
// stopped: it ignores values, and a new subscriber is told the end at once.
// Subscriptions only hold the subject weakly; disposing them after the subject is
// gone does nothing.
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/ObserverList.h"

#include <concepts>

namespace Engine {

template <class T> class Subject : public ObservableSource<Subject<T>, T> {
  public:
    Subject() : state_(std::make_shared<State>()) {}
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;

    void OnNext(const T& value) {
        auto state = state_; // a subscriber may destroy this subject
        if (state->stopped) return;
        state->observers.ForEach([&value](const Observer<T>& observer) {
            observer.OnNext(value);
            return true;
        });
    }
    void OnNext() requires std::same_as<T, Unit> { OnNext(Unit{}); }
    void OnError(std::exception_ptr error) { Stop(error); }
    void OnCompleted() { Stop(nullptr); }

    [[nodiscard]] bool IsStopped() const { return state_->stopped; }
    [[nodiscard]] bool HasObservers() const { return state_->observers.Count() > 0; }

    [[nodiscard]] Observable<T> AsObservable() const {
        std::weak_ptr<State> weak = state_;
        return Observable<T>([weak](const Observer<T>& observer) -> Disposable {
            auto state = weak.lock();
            if (!state) return {};
            if (state->stopped) {
                if (state->error)
                    observer.OnError(state->error);
                else
                    observer.OnCompleted();
                return {};
            }
            return Detail::RemoveOnDispose(weak, state->observers.Add(observer));
        });
    }

  private:
    struct State {
        Detail::ObserverList<Observer<T>> observers;
        bool stopped = false;
        std::exception_ptr error;
    };

    void Stop(std::exception_ptr error) {
        auto state = state_;
        if (state->stopped) return;
        state->stopped = true;
        state->error = error;
        state->observers.ForEach([error](const Observer<T>& observer) {
            if (error)
                observer.OnError(error);
            else
                observer.OnCompleted();
            return true;
        });
        state->observers.Clear();
    }

    std::shared_ptr<State> state_;
};

} // namespace Engine
