/*
 * Turns a task into a stream in one of two ways, chosen when the conversion is called. A task that
 * is already finished becomes a stream that answers each subscriber at once. A running one is
 * handed to Watch, which awaits it and reports into an Outcome shared with the subscribe function.
 * Subscribers that come before the end wait in that Outcome's list; later ones are answered from
 * the stored result.
 */
#include "Infrastructure/Extensions/AsyncTaskExtensions.h"

#include "Engine/Async/Awaitables.h"

#include <exception>
#include <memory>
#include <vector>

namespace Hollowpine::Infrastructure {
namespace {

// The outcome of the task, shared by every subscriber (like an async subject).
struct Outcome {
    bool finished = false;
    std::exception_ptr error;
    std::vector<std::shared_ptr<Engine::Observer<Engine::Unit>>> observers;

    void Finish(std::exception_ptr failure) {
        finished = true;
        error = std::move(failure);
        // The list is emptied before anyone is told, so a callback that disposes its subscription
        // cannot change the vector being looped over. As finished is already set, a callback that
        // subscribes anew is answered directly.
        auto waiting = std::move(observers);
        observers.clear();
        for (auto& observer : waiting) Tell(*observer);
    }
    void Tell(const Engine::Observer<Engine::Unit>& observer) const {
        if (error) {
            observer.OnError(error);
            return;
        }
        observer.OnNext(Engine::Unit{});
        observer.OnCompleted();
    }
};

// The task and the outcome are parameters, not captures: they live in the frame.
Engine::Task<void> Watch(Engine::Task<void> task, std::shared_ptr<Outcome> outcome) {
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    // Success and failure both pass through this wait. It stands after the handler because
    // co_await is not allowed inside a catch block.
    co_await Engine::Yield(Engine::PlayerLoopTiming::LastPostLateUpdate);
    outcome->Finish(failure);
}

} // namespace

Engine::Observable<Engine::Unit> AsyncTaskExtensions::ToReactiveObservable(Engine::Task<void> task) {
    if (task.IsCompleted()) {
        std::exception_ptr error;
        if (task.IsFaulted()) {
            try {
                task.Result();
            } catch (...) {
                error = std::current_exception();
            }
        }
        return Engine::Observable<Engine::Unit>([error](const Engine::Observer<Engine::Unit>& observer) {
            if (error) observer.OnError(error);
            else observer.OnNext(Engine::Unit{});
            return Engine::Disposable::Empty();
        });
    }
    auto outcome = std::make_shared<Outcome>();
    Watch(std::move(task), outcome).Forget();
    return Engine::Observable<Engine::Unit>([outcome](const Engine::Observer<Engine::Unit>& observer) {
        if (outcome->finished) {
            outcome->Tell(observer);
            return Engine::Disposable::Empty();
        }
        auto entry = std::make_shared<Engine::Observer<Engine::Unit>>(observer);
        outcome->observers.push_back(entry);
        // A weak pointer keeps a held subscription from prolonging the life of the Outcome; once
        // that is gone, disposal does nothing.
        std::weak_ptr<Outcome> weak = outcome;
        return Engine::Disposable([weak, entry] {
            if (auto state = weak.lock()) std::erase(state->observers, entry);
        });
    });
}

} // namespace Hollowpine::Infrastructure
