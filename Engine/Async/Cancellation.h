#pragma once
// Cooperative cancellation. A source cancels; tokens observe. A cancelled wait
// throws OperationCanceledException.
#include "Engine/Reactive/Disposable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CancellationTokenSource;

class CancellationToken {
public:
    CancellationToken() = default;
    [[nodiscard]] static CancellationToken None() { return {}; }
    [[nodiscard]] bool IsCancellationRequested() const;
    [[nodiscard]] bool CanBeCanceled() const { return static_cast<bool>(state_); }
    void ThrowIfCancellationRequested() const;
    // Runs the callback once on cancellation (at once if already cancelled).
    Disposable Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        std::uint64_t nextId = 1;
        std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

class CancellationTokenSource {
public:
    CancellationTokenSource();
    [[nodiscard]] CancellationToken Token() const { return CancellationToken(state_); }
    [[nodiscard]] bool IsCancellationRequested() const { return state_->cancelled; }
    // Cancels once; callbacks run in registration order.
    void Cancel();
    // A source cancelled when any of the tokens is.
    [[nodiscard]] static std::shared_ptr<CancellationTokenSource> CreateLinked(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<CancellationToken::State> state_;
    std::vector<Disposable> links_;
};

} // namespace Engine
