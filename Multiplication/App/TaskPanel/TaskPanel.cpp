/*
 * Passes each task to one input method and remembers that method in `current`, on which retries,
 * feedback and the back button then act. ResolveTask has to come first: without a current method
 * FixWrongAnswer and OnWrongAnswerEntered throw, while a back click does nothing and a correct
 * answer gets its sound but no reward.
 */
#include "Multiplication/App/TaskPanel/TaskPanel.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/TaskPanel/AnswerFeedback.h"
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"
#include "Multiplication/App/TaskPanel/KeyboardInputTaskPanel.h"
#include "Multiplication/App/TaskPanel/MultiplicationErrorModal.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

KeyboardInputTaskPanel* TaskPanel::KeyBoardTaskPanel() const {
    auto* useNew = useNewKeyboardVariable.Get();
    // An unassigned switch counts as off and gives the older keypad. The result is null when the
    // chosen keypad is not assigned.
    return useNew && useNew->Value() ? newKeyboardInput.Get() : keyboardInput.Get();
}

Engine::Task<bool> TaskPanel::ResolveTask(Problems::MultiplicationProblem task, ShowPanelFunction showFunction) {
    co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    ProblemInputMethodComponent* method = nullptr;
    if (task.InputType() == Problems::InputType::Input)
        method = KeyBoardTaskPanel();
    else
        method = choiceInput.Get();
    // Thrown before `current` is changed, so the previous method stays in place.
    if (!method) throw Engine::InvalidOperationException("The task panel has no input method for this task.");
    current = method;
    // The input methods are the states of the panel's state machine: making one current
    // shows it (and activates it) and hides the others. Already current: nothing changes.
    if (auto* state = method->GetSceneObject().GetComponent<Infrastructure::State>()) state->Set();
    co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    // Looked up again because the object may have been destroyed during the wait.
    auto* asked = current.Get();
    if (!asked) throw Engine::InvalidOperationException("The input method of the task has gone.");
    co_return co_await asked->ResolveTask(std::move(task), std::move(showFunction));
}

Engine::Task<bool> TaskPanel::FixWrongAnswer() {
    auto* method = current.Get();
    if (!method) throw Engine::InvalidOperationException("No task has been asked yet.");
    co_return co_await method->FixWrongAnswer();
}

Engine::Task<void> TaskPanel::OnCorrectAnswerEntered() {
    if (auto* source = audioSource.Get(); source && correctAnswerAudioClip) source->PlayOneShot(correctAnswerAudioClip);
    // The reward shows over the next task's start: it takes no time of the stage.
    if (auto* feedback = answerFeedback.Get())
        if (auto* method = current.Get())
            if (auto* control = method->AnsweringControl()) feedback->Play(*control);
    co_return;
}

Engine::Task<void> TaskPanel::OnWrongAnswerEntered() {
    auto* method = current.Get();
    if (!method) throw Engine::InvalidOperationException("No task has been asked yet.");
    // The method can be destroyed during the two waits below, so it is held as a reference and
    // looked up afterwards. This also keeps to the method that was answered, even if `current` has
    // moved on.
    Engine::Ref<ProblemInputMethodComponent> asked = method;
    co_await method->OnWrongAnswerEntered();
    // After the one-second shake this brings the explanation about 2.5 seconds after the wrong
    // answer.
    co_await Engine::Delay(WrongAnswerPauseSeconds);
    auto* modal = errorModal.Get();
    auto* still = asked.Get();
    // Without a modal, a surviving method or a problem, the sequence simply ends after the pause.
    if (!modal || !still || !still->Problem()) co_return;
    co_await modal->ShowModal(*still->Problem());
}

void TaskPanel::OnActivate() {
    if (auto* button = backButton.Get())
        button->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) { OnBackButtonClicked(); })
            .AddTo(subscriptions);
}

void TaskPanel::OnDeactivate() { ReactiveBaseComponent::OnDeactivate(); }

void TaskPanel::OnBackButtonClicked() {
    // `current` stays set after the cancellation; only the next ResolveTask replaces it.
    if (auto* method = current.Get()) method->Cancel();
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
