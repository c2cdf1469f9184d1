/*
 * Cancellation through one state that a source shares with its tokens. Cancel sets the flag, then
 * runs the registered callbacks; a linked source is cancelled by such callbacks on the tokens it
 * follows.
 */
#include "Engine/Async/Cancellation.h"

#include "Engine/Core/Exceptions.h"

namespace Engine {

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->cancelled; }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledException();
}

Disposable CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    if (state_->cancelled) {
        callback();
        return {};
    }
    const auto id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    std::weak_ptr<State> weak = state_;
    return Disposable([weak, id] {
        if (auto state = weak.lock())
            std::erase_if(state->callbacks, [id](const auto& entry) { return entry.first == id; });
    });
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<CancellationToken::State>()) {}

void CancellationTokenSource::Cancel() {
    if (state_->cancelled) return;
    state_->cancelled = true;
    // Taken out first, since a callback may dispose its own registration and would otherwise erase
    // from the list being looped over.
    auto callbacks = std::move(state_->callbacks);
    state_->callbacks.clear();
    for (auto& [id, callback] : callbacks) callback();
}

std::shared_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    auto linked = std::make_shared<CancellationTokenSource>();
    std::weak_ptr<CancellationTokenSource> weak = linked;
    for (const auto& token : tokens) {
        linked->links_.push_back(token.Register([weak] {
            if (auto source = weak.lock()) source->Cancel();
        }));
        // Register runs the callback at once for a cancelled token, so the remaining tokens need
        // no link.
        if (linked->IsCancellationRequested()) break;
    }
    return linked;
}

} // namespace Engine
