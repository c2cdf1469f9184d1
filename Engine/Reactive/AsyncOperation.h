#pragma once
// What an asynchronous command handler may hand back: work that says when it has
// ended. AsyncReactiveCommand learns the end of any handler result `r` through an
// `OnCompletion(r, done)` overload found by argument-dependent lookup; this file
// gives the one for AsyncOperation, and the task library adds its own for its
// task type, so handlers can return tasks directly.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class AsyncOperation {
  public:
    using Continuation = std::function<void()>;

    // Work that has already ended.
    AsyncOperation() = default;
    // `whenDone` is handed a continuation to call once when the work ends.
    explicit AsyncOperation(std::function<void(Continuation)> whenDone);

    // Calls the continuation once when the work ends; at once if it already has.
    void WhenDone(Continuation continuation) const;

  private:
    std::function<void(Continuation)> whenDone_;
};

void OnCompletion(const AsyncOperation& operation, std::function<void()> done);

// Work ended by hand (a dialog's answer, a test).
class AsyncOperationSource {
  public:
    AsyncOperationSource();

    [[nodiscard]] AsyncOperation Operation() const;
    // Ends the work; later calls do nothing.
    void Complete() const;
    [[nodiscard]] bool IsCompleted() const;

  private:
    struct State {
        bool completed = false;
        std::vector<AsyncOperation::Continuation> continuations;
    };
    std::shared_ptr<State> state_;
};

} // namespace Engine
