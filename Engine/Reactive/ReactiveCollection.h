/*
 * Keeps a vector and one Subject per kind of change in a shared State. ReactiveCollection does the
 * writing, and IReadOnlyReactiveCollection offers the reading and observing side. A mutator holds
 * its own pointer to the State, changes the vector, then raises the specific event and, where the
 * size changed, the count. Because handlers run synchronously, a change made inside one raises its
 * own events before the outer call goes on.
 */
#pragma once
// A list that tells its subscribers about each change. Events follow the change
// they describe (the list already holds the new state when they are raised):
// add and remove, then count-changed; replace; reset (Clear), then count-changed
// when the list was not empty. The collection may be changed from inside its own
// event handlers.
#include "Engine/Core/Exceptions.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Engine {

template <class T> struct CollectionAddEvent {
    std::size_t Index;
    T Value;
};

// Index is where the item stood before removal. By the time of the event, that place holds the
// next item or is the end of the list.
template <class T> struct CollectionRemoveEvent {
    std::size_t Index;
    T Value;
};

// A replacement keeps the size, so no count event goes with it.
template <class T> struct CollectionReplaceEvent {
    std::size_t Index;
    T OldValue;
    T NewValue;
};

template <class T> class IReadOnlyReactiveCollection {
  public:
    virtual ~IReadOnlyReactiveCollection() = default;

    // A live reference, not a snapshot: adding or removing items can invalidate iterators and
    // references, so do not change the list inside a range-for over it.
    [[nodiscard]] virtual const std::vector<T>& Items() const = 0;
    [[nodiscard]] std::size_t Count() const { return Items().size(); }
    // There is no range check; index must be below Count().
    [[nodiscard]] const T& operator[](std::size_t index) const { return Items()[index]; }
    // A linear search. T needs == only if this or Remove is used.
    [[nodiscard]] bool Contains(const T& value) const {
        return std::find(Items().begin(), Items().end(), value) != Items().end();
    }
    [[nodiscard]] auto begin() const { return Items().begin(); }
    [[nodiscard]] auto end() const { return Items().end(); }

    [[nodiscard]] virtual Observable<CollectionAddEvent<T>> ObserveAdd() const = 0;
    [[nodiscard]] virtual Observable<CollectionRemoveEvent<T>> ObserveRemove() const = 0;
    [[nodiscard]] virtual Observable<CollectionReplaceEvent<T>> ObserveReplace() const = 0;
    [[nodiscard]] virtual Observable<Unit> ObserveReset() const = 0;
    // The new count after each change of it; with notifyCurrentCount, the present count at once first.
    [[nodiscard]] virtual Observable<std::size_t> ObserveCountChanged(bool notifyCurrentCount = false) const = 0;
};

template <class T> class ReactiveCollection final : public IReadOnlyReactiveCollection<T> {
  public:
    ReactiveCollection() : state_(std::make_shared<State>()) {}
    explicit ReactiveCollection(std::vector<T> items) : ReactiveCollection() { state_->items = std::move(items); }
    // A copy would share the State, and with it the items and the subscribers.
    ReactiveCollection(const ReactiveCollection&) = delete;
    ReactiveCollection& operator=(const ReactiveCollection&) = delete;

    [[nodiscard]] const std::vector<T>& Items() const override { return state_->items; }

    void Add(T value) { Insert(state_->items.size(), std::move(value)); }

    void Insert(std::size_t index, T value) {
        // The local pointer keeps the vector and subjects alive if a handler destroys the
        // collection during the events below.
        auto state = state_;
        // An index equal to the size is allowed and appends, which is what Add relies on.
        // Inserting c at 1 in {a, b} gives {a, c, b}, an add event with index 1 and a count of 3.
        if (index > state->items.size()) throw ArgumentOutOfRangeException("index");
        state->items.insert(state->items.begin() + static_cast<std::ptrdiff_t>(index), value);
        state->added.OnNext(CollectionAddEvent<T>{index, std::move(value)});
        // Reads the size after the add handlers ran. If one of them adds another item to a list
        // that was empty, the inner call reports 2 and so does this one.
        state->countChanged.OnNext(state->items.size());
    }

    // Removes the first occurrence; false when the value is not in the list.
    bool Remove(const T& value) {
        // `value` may refer to an item in the list itself: it is not read after the search, since
        // RemoveAt works by index.
        auto found = std::find(state_->items.begin(), state_->items.end(), value);
        if (found == state_->items.end()) return false;
        RemoveAt(static_cast<std::size_t>(found - state_->items.begin()));
        return true;
    }

    void RemoveAt(std::size_t index) {
        auto state = state_;
        if (index >= state->items.size()) throw ArgumentOutOfRangeException("index");
        // The item must be taken out before the erase so that the event can carry it. Removing
        // index 1 from {a, b, c} leaves {a, c} and reports b.
        T removed = std::move(state->items[index]);
        state->items.erase(state->items.begin() + static_cast<std::ptrdiff_t>(index));
        state->removed.OnNext(CollectionRemoveEvent<T>{index, std::move(removed)});
        state->countChanged.OnNext(state->items.size());
    }

    // Replaces the item at index.
    void Set(std::size_t index, T value) {
        auto state = state_;
        if (index >= state->items.size()) throw ArgumentOutOfRangeException("index");
        // The list gets a copy of `value`, which is then moved into the event. The event is raised
        // even when old and new are equal.
        T old = std::exchange(state->items[index], value);
        state->replaced.OnNext(CollectionReplaceEvent<T>{index, std::move(old), std::move(value)});
    }

    void Clear() {
        auto state = state_;
        // Must be read before the clear. Clearing an empty list still raises reset, but no count
        // event.
        const bool hadItems = !state->items.empty();
        state->items.clear();
        state->reset.OnNext();
        if (hadItems) state->countChanged.OnNext(0);
    }

    [[nodiscard]] Observable<CollectionAddEvent<T>> ObserveAdd() const override { return state_->added.AsObservable(); }
    [[nodiscard]] Observable<CollectionRemoveEvent<T>> ObserveRemove() const override {
        return state_->removed.AsObservable();
    }
    [[nodiscard]] Observable<CollectionReplaceEvent<T>> ObserveReplace() const override {
        return state_->replaced.AsObservable();
    }
    [[nodiscard]] Observable<Unit> ObserveReset() const override { return state_->reset.AsObservable(); }
    [[nodiscard]] Observable<std::size_t> ObserveCountChanged(bool notifyCurrentCount = false) const override {
        if (!notifyCurrentCount) return state_->countChanged.AsObservable();
        // Held weakly so that a stored observable does not keep the items alive. Subscribing after
        // the collection is gone gives no value and an empty handle.
        std::weak_ptr<State> weak = state_;
        return Observable<std::size_t>([weak](const Observer<std::size_t>& observer) -> Disposable {
            auto state = weak.lock();
            if (!state) return {};
            // Sent before joining countChanged, so the present count comes ahead of any later one.
            observer.OnNext(state->items.size());
            return state->countChanged.Subscribe(observer);
        });
    }

  private:
    // Apart from the running mutators' local copies, the collection is the lasting owner;
    // observables made here hold it weakly.
    struct State {
        std::vector<T> items;
        Subject<CollectionAddEvent<T>> added;
        Subject<CollectionRemoveEvent<T>> removed;
        Subject<CollectionReplaceEvent<T>> replaced;
        Subject<Unit> reset;
        Subject<std::size_t> countChanged;
    };
    std::shared_ptr<State> state_;
};

} // namespace Engine
