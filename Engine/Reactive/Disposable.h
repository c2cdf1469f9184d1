#pragma once
// A subscription handle. Copies share one subscription; Dispose() releases it
// once, whichever copy calls it. Dropping a handle does not release it: owners
// (a CompositeDisposable, a scene object, a data asset) do.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CompositeDisposable;

// Something that owns a collection of subscriptions released together
// (a scene object on destruction, a data asset on destruction).
class IDisposableOwner {
public:
    virtual ~IDisposableOwner() = default;
    [[nodiscard]] virtual CompositeDisposable& OwnedDisposables() = 0;
};

class Disposable {
public:
    Disposable() = default;
    explicit Disposable(std::function<void()> onDispose);

    // Releases the subscription; later calls do nothing.
    void Dispose() const;
    [[nodiscard]] bool IsDisposed() const;
    [[nodiscard]] bool IsEmpty() const { return !state_; }

    // Hands the subscription to an owner; returns it for chaining.
    const Disposable& AddTo(CompositeDisposable& owner) const;
    const Disposable& AddTo(IDisposableOwner& owner) const;

    static Disposable Empty() { return {}; }

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed = false;
    };
    std::shared_ptr<State> state_;
};

// Subscriptions released together. After Dispose(), anything added is released at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() = default; // dropping the collection does not release its members

    void Add(const Disposable& disposable);
    // Releases every member, in the order they were added; the collection stays disposed.
    void Dispose();
    // Releases every member but stays usable.
    void Clear();
    [[nodiscard]] bool IsDisposed() const { return disposed_; }
    [[nodiscard]] std::size_t Count() const { return items_.size(); }

private:
    std::vector<Disposable> items_;
    bool disposed_ = false;
};

} // namespace Engine
