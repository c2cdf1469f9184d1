#pragma once
// Values that tell their subscribers when they change.
//
// - A new subscriber is given the current value at once, during Subscribe.
// - Writing a value equal (operator==) to the current one notifies nobody.
// - Writing a different value stores it, then notifies the subscribers in
//   subscription order before the write returns.
// - A write made by a subscriber during a notification supersedes it: the
//   subscribers not yet told receive only the newer value, so everybody's last
//   value is the property's value.
// - Subscriptions hold the property weakly: disposing one after the property is
//   gone does nothing.
#include "Engine/Core/Exceptions.h"
#include "Engine/Reactive/Observable.h"
#include "Engine/Reactive/ObserverList.h"

#include <concepts>
#include <cstdint>
#include <optional>

namespace Engine {

template <class T> class IReadOnlyReactiveProperty : public ObservableSource<IReadOnlyReactiveProperty<T>, T> {
  public:
    virtual ~IReadOnlyReactiveProperty() = default;
    [[nodiscard]] virtual const T& Value() const = 0;
    [[nodiscard]] virtual bool HasValue() const = 0;
    [[nodiscard]] virtual Observable<T> AsObservable() const = 0;
};

template <class T> class IReactiveProperty : public IReadOnlyReactiveProperty<T> {
  public:
    virtual void SetValue(T value) = 0;
};

namespace Detail {

template <class T> struct PropertyState {
    std::optional<T> value;
    ObserverList<Observer<T>> observers;
    std::uint64_t version = 0;
    Disposable source; // what feeds a derived property
    ~PropertyState() { source.Dispose(); }
};

template <class T> void WriteProperty(const std::shared_ptr<PropertyState<T>>& target, T value, bool force) {
    if (!force && target->value && AreEqual(*target->value, value)) return;
    auto state = target; // a subscriber may destroy the property
    state->value = std::move(value);
    const std::uint64_t version = ++state->version;
    state->observers.ForEach([&state, version](const Observer<T>& observer) {
        observer.OnNext(*state->value);
        return state->version == version;
    });
}

template <class T> Observable<T> ObserveProperty(std::weak_ptr<PropertyState<T>> weak) {
    return Observable<T>([weak](const Observer<T>& observer) -> Disposable {
        auto state = weak.lock();
        if (!state) return {};
        Disposable subscription = RemoveOnDispose(weak, state->observers.Add(observer));
        if (state->value) {
            try {
                observer.OnNext(*state->value);
            } catch (...) {
                subscription.Dispose();
                throw;
            }
        }
        return subscription;
    });
}

template <class T> const T& ReadProperty(const PropertyState<T>& state) {
    if (!state.value) throw InvalidOperationException("The reactive property has no value yet.");
    return *state.value;
}

} // namespace Detail

template <class T> class ReactiveProperty;

// A read-only reactive value: either a view of a ReactiveProperty, or a value fed
// by a stream. Copies share the same value. A fed value repeats no equal value; it
// has no value (HasValue false, subscribers wait) until the stream's first value,
// unless it is given an initial one. It follows the stream until Dispose() or
// until the last copy is gone.
template <class T> class ReadOnlyReactiveProperty final : public IReadOnlyReactiveProperty<T> {
  public:
    ReadOnlyReactiveProperty() : state_(std::make_shared<Detail::PropertyState<T>>()) {}
    ReadOnlyReactiveProperty(const ReactiveProperty<T>& property);
    explicit ReadOnlyReactiveProperty(const Observable<T>& source) : ReadOnlyReactiveProperty() { Follow(source); }
    ReadOnlyReactiveProperty(const Observable<T>& source, T initialValue) : ReadOnlyReactiveProperty() {
        state_->value = std::move(initialValue);
        Follow(source);
    }

    [[nodiscard]] const T& Value() const override { return Detail::ReadProperty(*state_); }
    [[nodiscard]] bool HasValue() const override { return state_->value.has_value(); }
    [[nodiscard]] Observable<T> AsObservable() const override { return Detail::ObserveProperty<T>(state_); }

    // Stops following the stream; the last value stays.
    void Dispose() const { state_->source.Dispose(); }
    const ReadOnlyReactiveProperty& AddTo(CompositeDisposable& owner) const {
        owner.Add(state_->source);
        return *this;
    }
    const ReadOnlyReactiveProperty& AddTo(IDisposableOwner& owner) const { return AddTo(owner.OwnedDisposables()); }

  private:
    void Follow(const Observable<T>& source) {
        std::weak_ptr<Detail::PropertyState<T>> weak = state_;
        state_->source = source.Subscribe([weak](const T& value) {
            if (auto state = weak.lock()) Detail::WriteProperty(state, value, false);
        });
    }

    std::shared_ptr<Detail::PropertyState<T>> state_;
};

// A read-write reactive value; it always has a value. Not copyable: share it by
// reference, or hand out ToReadOnly() views.
template <class T> class ReactiveProperty final : public IReactiveProperty<T> {
  public:
    ReactiveProperty() requires std::default_initializable<T> : ReactiveProperty(T{}) {}
    explicit ReactiveProperty(T initialValue) : state_(std::make_shared<Detail::PropertyState<T>>()) {
        state_->value = std::move(initialValue);
    }
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    [[nodiscard]] const T& Value() const override { return *state_->value; }
    [[nodiscard]] bool HasValue() const override { return true; }
    // Stores the value and notifies, unless it equals the current one.
    void SetValue(T value) override { Detail::WriteProperty(state_, std::move(value), false); }
    // Stores the value and notifies even when it equals the current one.
    void SetValueAndForceNotify(T value) { Detail::WriteProperty(state_, std::move(value), true); }

    [[nodiscard]] Observable<T> AsObservable() const override { return Detail::ObserveProperty<T>(state_); }
    [[nodiscard]] ReadOnlyReactiveProperty<T> ToReadOnly() const { return ReadOnlyReactiveProperty<T>(*this); }
    [[nodiscard]] bool HasObservers() const { return state_->observers.Count() > 0; }

  private:
    friend class ReadOnlyReactiveProperty<T>;
    std::shared_ptr<Detail::PropertyState<T>> state_;
};

template <class T>
ReadOnlyReactiveProperty<T>::ReadOnlyReactiveProperty(const ReactiveProperty<T>& property) : state_(property.state_) {}

} // namespace Engine
