#pragma once
// An action with a reactive may-run flag. The flag follows the condition stream
// given at construction (repeating no equal value) and is `initialValue` until
// that stream first reports. Execute() runs the command only while it may run and
// tells the subscribers, in subscription order.
//
// Binding: a bound trigger runs the command, and the bound target is interactable
// exactly while the command may run. BindTo(button) accepts any object with
// `OnClickAsObservable()` (a stream of Unit) and `SetInteractable(bool)`; the
// binding must be released before the button is destroyed (activation or
// scene-object scope).
#include "Engine/Reactive/Observables.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Engine/Reactive/Subject.h"

#include <concepts>

namespace Engine {

template <class TButton>
concept CommandBindable = requires(TButton& button) {
    { button.OnClickAsObservable() } -> std::convertible_to<Observable<Unit>>;
    button.SetInteractable(true);
};

namespace Detail {

inline Disposable BindCommand(const IReadOnlyReactiveProperty<bool>& canExecute,
                              std::function<void(bool)> setInteractable, Disposable runs) {
    Disposable interactable = canExecute.Subscribe(std::move(setInteractable));
    return Disposable([interactable, runs] {
        runs.Dispose();
        interactable.Dispose();
    });
}

} // namespace Detail

template <class T = Unit> class ReactiveCommand : public ObservableSource<ReactiveCommand<T>, T> {
  public:
    // A command that may always run.
    ReactiveCommand() : ReactiveCommand(Observables::Never<bool>()) {}
    explicit ReactiveCommand(const Observable<bool>& canExecuteSource, bool initialValue = true)
        : state_(std::make_shared<State>(canExecuteSource, initialValue)) {}
    ReactiveCommand(const ReactiveCommand&) = delete;
    ReactiveCommand& operator=(const ReactiveCommand&) = delete;

    // The may-run flag.
    [[nodiscard]] const ReadOnlyReactiveProperty<bool>& CanExecute() const { return state_->canExecute; }

    // Runs the command; false (and nothing happens) while it may not run.
    bool Execute(const T& parameter) { return Run(state_, parameter); }
    bool Execute() requires std::same_as<T, Unit> { return Execute(Unit{}); }

    // The executions, with their parameters.
    [[nodiscard]] Observable<T> AsObservable() const { return state_->executed.AsObservable(); }

    Disposable BindTo(const Observable<T>& triggers, std::function<void(bool)> setInteractable) {
        std::weak_ptr<State> weak = state_;
        Disposable runs = triggers.Subscribe([weak](const T& parameter) {
            if (auto state = weak.lock()) Run(state, parameter);
        });
        return Detail::BindCommand(state_->canExecute, std::move(setInteractable), runs);
    }
    template <CommandBindable TButton>
    requires std::same_as<T, Unit> Disposable BindTo(TButton& button) {
        return BindTo(Observable<Unit>(button.OnClickAsObservable()),
                      [&button](bool value) { button.SetInteractable(value); });
    }

  private:
    struct State {
        State(const Observable<bool>& canExecuteSource, bool initialValue)
            : canExecute(canExecuteSource, initialValue) {}
        ReadOnlyReactiveProperty<bool> canExecute;
        Subject<T> executed;
    };

    static bool Run(const std::shared_ptr<State>& target, const T& parameter) {
        auto state = target; // a subscriber may destroy the command
        if (!state->canExecute.Value()) return false;
        state->executed.OnNext(parameter);
        return true;
    }

    std::shared_ptr<State> state_;
};

} // namespace Engine
