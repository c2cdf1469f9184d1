#pragma once
// A command whose handlers are asynchronous. Its may-run flag is the condition
// stream (starting as `initialValue`) and "no run in progress": from Execute()
// until every handler's work has ended, the flag is false and Execute() is
// refused, so a bound button cannot start a second run.
//
// A handler takes the parameter (or nothing) and returns either nothing (done at
// once) or a result `r` for which `OnCompletion(r, done)` exists (see
// AsyncOperation.h); the command waits for `done`.
#include "Engine/Reactive/AsyncOperation.h"
#include "Engine/Reactive/ReactiveCommand.h"

#include <type_traits>

namespace Engine {

template <class T = Unit> class AsyncReactiveCommand {
  public:
    AsyncReactiveCommand() : AsyncReactiveCommand(Observables::Never<bool>()) {}
    explicit AsyncReactiveCommand(const Observable<bool>& canExecuteSource, bool initialValue = true)
        : state_(std::make_shared<State>(initialValue)) {
        std::weak_ptr<State> weak = state_;
        state_->source = canExecuteSource.Subscribe([weak](bool allowed) {
            if (auto state = weak.lock()) {
                state->allowed = allowed;
                state->Update();
            }
        });
    }
    AsyncReactiveCommand(const AsyncReactiveCommand&) = delete;
    AsyncReactiveCommand& operator=(const AsyncReactiveCommand&) = delete;

    // The may-run flag.
    [[nodiscard]] const ReadOnlyReactiveProperty<bool>& CanExecute() const { return state_->canExecuteView; }
    [[nodiscard]] bool IsRunning() const { return state_->running > 0; }

    template <class F>
    requires std::invocable<F&, const T&> || std::invocable<F&> Disposable Subscribe(F handler) {
        Handler erased = [handler](const T& parameter, std::function<void()> done) mutable {
            auto invoke = [&]() -> decltype(auto) {
                if constexpr (std::invocable<F&, const T&>)
                    return handler(parameter);
                else
                    return handler();
            };
            if constexpr (std::is_void_v<decltype(invoke())>) {
                invoke();
                done();
            } else {
                OnCompletion(invoke(), std::move(done));
            }
        };
        return Detail::RemoveOnDispose(std::weak_ptr<State>(state_), state_->observers.Add(std::move(erased)));
    }

    // Starts every handler; false (and nothing happens) while the command may not run.
    bool Execute(const T& parameter) { return Run(state_, parameter); }
    bool Execute() requires std::same_as<T, Unit> { return Execute(Unit{}); }

    Disposable BindTo(const Observable<T>& triggers, std::function<void(bool)> setInteractable) {
        std::weak_ptr<State> weak = state_;
        Disposable runs = triggers.Subscribe([weak](const T& parameter) {
            if (auto state = weak.lock()) Run(state, parameter);
        });
        return Detail::BindCommand(state_->canExecuteView, std::move(setInteractable), runs);
    }
    template <CommandBindable TButton>
    requires std::same_as<T, Unit> Disposable BindTo(TButton& button) {
        return BindTo(Observable<Unit>(button.OnClickAsObservable()),
                      [&button](bool value) { button.SetInteractable(value); });
    }

  private:
    using Handler = std::function<void(const T&, std::function<void()>)>;

    struct State {
        explicit State(bool initialValue)
            : allowed(initialValue), canExecute(initialValue), canExecuteView(canExecute) {}
        ~State() { source.Dispose(); }
        void Update() { canExecute.SetValue(allowed && running == 0); }

        bool allowed;
        int running = 0;
        ReactiveProperty<bool> canExecute;
        ReadOnlyReactiveProperty<bool> canExecuteView;
        Detail::ObserverList<Handler> observers;
        Disposable source;
    };

    static bool Run(const std::shared_ptr<State>& target, const T& parameter) {
        auto state = target; // a handler may destroy the command
        if (!state->canExecute.Value()) return false;
        ++state->running;
        state->Update();
        std::weak_ptr<State> weak = state;
        // This call holds one share until every handler has been started, so work that
        // ends at once cannot re-open the flag before the others have begun.
        auto outstanding = std::make_shared<int>(1);
        auto finishOne = [weak, outstanding] {
            if (--*outstanding > 0) return;
            if (auto current = weak.lock()) {
                --current->running;
                current->Update();
            }
        };
        try {
            state->observers.ForEach([&](const Handler& handler) {
                ++*outstanding;
                auto called = std::make_shared<bool>(false);
                std::function<void()> done = [finishOne, called] {
                    if (*called) return;
                    *called = true;
                    finishOne();
                };
                try {
                    handler(parameter, done);
                } catch (...) {
                    done();
                    throw;
                }
                return true;
            });
        } catch (...) {
            finishOne();
            throw;
        }
        finishOne();
        return true;
    }

    std::shared_ptr<State> state_;
};

} // namespace Engine
