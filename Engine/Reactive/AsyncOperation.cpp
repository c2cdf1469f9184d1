/*
 * Joins a continuation to the end of some work: it runs at once when the work has ended, else it
 * waits in the state a source shares with the operations it gave out, until the source completes.
 */
#include "Engine/Reactive/AsyncOperation.h"

#include <utility>

namespace Engine {

AsyncOperation::AsyncOperation(std::function<void(Continuation)> whenDone) : whenDone_(std::move(whenDone)) {}

void AsyncOperation::WhenDone(Continuation continuation) const {
    if (!continuation) return;
    if (!whenDone_) {
        continuation();
        return;
    }
    whenDone_(std::move(continuation));
}

void OnCompletion(const AsyncOperation& operation, std::function<void()> done) { operation.WhenDone(std::move(done)); }

AsyncOperationSource::AsyncOperationSource() : state_(std::make_shared<State>()) {}

AsyncOperation AsyncOperationSource::Operation() const {
    return AsyncOperation([state = state_](AsyncOperation::Continuation continuation) {
        if (state->completed)
            continuation();
        else
            state->continuations.push_back(std::move(continuation));
    });
}

void AsyncOperationSource::Complete() const {
    // This copy keeps the state alive if a continuation destroys the source.
    auto state = state_;
    if (state->completed) return;
    // Set before the calls, so a continuation registered by one of them runs at once and the list
    // being walked does not change.
    state->completed = true;
    auto continuations = std::move(state->continuations);
    state->continuations.clear();
    for (auto& continuation : continuations)
        continuation();
}

bool AsyncOperationSource::IsCompleted() const { return state_->completed; }

} // namespace Engine
