/*
 * Runs a release callback at most once across all copies of a handle, and lets owners collect
 * handles to release them as a group.
 */
#include "Engine/Reactive/Disposable.h"

#include <utility>

namespace Engine {

Disposable::Disposable(std::function<void()> onDispose)
    : state_(std::make_shared<State>(State{std::move(onDispose), false})) {}

void Disposable::Dispose() const {
    if (!state_ || state_->disposed) return;
    // Set before the callback runs, so a Dispose() from within it returns at once.
    state_->disposed = true;
    auto onDispose = std::move(state_->onDispose);
    state_->onDispose = nullptr;
    if (onDispose) onDispose();
}

bool Disposable::IsDisposed() const { return !state_ || state_->disposed; }

const Disposable& Disposable::AddTo(CompositeDisposable& owner) const {
    owner.Add(*this);
    return *this;
}

const Disposable& Disposable::AddTo(IDisposableOwner& owner) const {
    owner.OwnedDisposables().Add(*this);
    return *this;
}

void CompositeDisposable::Add(const Disposable& disposable) {
    if (disposed_) {
        disposable.Dispose();
        return;
    }
    items_.push_back(disposable);
}

void CompositeDisposable::Dispose() {
    disposed_ = true;
    Clear();
}

void CompositeDisposable::Clear() {
    // Moved out first, so a callback may add to the collection meanwhile: during a plain Clear()
    // the new item is kept, during Dispose() it is released at once.
    auto items = std::move(items_);
    items_.clear();
    for (auto& item : items) item.Dispose();
}

} // namespace Engine
