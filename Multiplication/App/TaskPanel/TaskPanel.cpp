/*
 * Runs one multiplication task on screen: picks the input method, waits for its answer, then plays
 * the feedback for a right or wrong one. ResolveTask stores the chosen method in `current`, and
 * the correction, the feedback, the replay button and the back button all work on that method, so
 * a task has to be asked before a wrong answer can be handled or fixed. Feedback runs under its
 * own cancellation source, kept in `feedback` while it lasts. Abandon uses these two members to
 * find out whether an answer or a feedback is under way and stops that one.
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
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"
#include "Multiplication/App/TaskPanel/ReadAloud.h"

#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

// Falls back to `keyboardInput` when no settings variable is assigned, as well as when its value
// is false.
KeyboardInputTaskPanel* TaskPanel::KeyBoardTaskPanel() const {
    auto* useNew = useNewKeyboardVariable.Get();
    return useNew && useNew->Value() ? newKeyboardInput.Get() : keyboardInput.Get();
}

Engine::Task<bool> TaskPanel::ResolveTask(Problems::MultiplicationProblem task, ShowPanelFunction showFunction) {
    co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    ProblemInputMethodComponent* method = nullptr;
    // Any input type other than Input goes to the choice panel.
    if (task.InputType() == Problems::InputType::Input)
        method = KeyBoardTaskPanel();
    else
        method = choiceInput.Get();
    if (!method) throw Engine::InvalidOperationException("The task panel has no input method for this task.");
    current = method;
    // The input methods are the states of the panel's state machine: making one current
    // shows it (and activates it) and hides the others. Already current: nothing changes.
    if (auto* state = method->GetSceneObject().GetComponent<Infrastructure::State>()) state->Set();
    // A frame passes here, so the method is read again from `current` and checked before use
    // instead of trusting the earlier raw pointer.
    co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
    auto* asked = current.Get();
    if (!asked) throw Engine::InvalidOperationException("The input method of the task has gone.");
    // Said as it appears, for a child who cannot read it yet.
    ReadAloud::SayTask(task.Multiplier1(), task.Multiplier2());
    // `task` is moved away here, so the multipliers have to be read for the speech before this
    // line.
    co_return co_await asked->ResolveTask(std::move(task), std::move(showFunction));
}

Engine::Task<bool> TaskPanel::FixWrongAnswer() {
    auto* method = current.Get();
    if (!method) throw Engine::InvalidOperationException("No task has been asked yet.");
    co_return co_await method->FixWrongAnswer();
}

Engine::Task<void> TaskPanel::OnCorrectAnswerEntered() {
    if (auto* source = audioSource.Get(); source && correctAnswerAudioClip) source->PlayOneShot(correctAnswerAudioClip);
    ReadAloud::SayPraise();
    auto* method = current.Get();
    if (auto* reward = answerFeedback.Get())
        if (method)
            if (auto* control = method->AnsweringControl()) reward->Play(*control);
    // The child sees the task solved (7 x 8 = 56) before the next one is written out.
    if (method && method->Problem())
        if (auto* line = method->display.Get())
            line->UpdateDisplay(method->Problem(), std::to_string(method->Problem()->CorrectAnswer()));
    // The local shared pointer keeps the source alive through the wait even after Abandon has
    // cleared `feedback`.
    const auto running = BeginFeedback();
    co_await Engine::Delay(CorrectAnswerShownSeconds, running->Token());
    EndFeedback(running);
}

Engine::Task<void> TaskPanel::OnWrongAnswerEntered() {
    auto* method = current.Get();
    if (!method) throw Engine::InvalidOperationException("No task has been asked yet.");
    // Held as a Ref because the shake and the pause span many frames; the method is looked up
    // again through it before its problem is read.
    Engine::Ref<ProblemInputMethodComponent> asked = method;
    const auto running = BeginFeedback();
    co_await method->OnWrongAnswerEntered();
    // The shake is not given the token, so a cancellation during it takes effect only here, before
    // the pause begins.
    running->Token().ThrowIfCancellationRequested();
    co_await Engine::Delay(WrongAnswerPauseSeconds, running->Token());
    auto* modal = errorModal.Get();
    auto* still = asked.Get();
    // Without a modal, a living method or a problem there is nothing to explain, so the feedback
    // ends normally after the pause.
    if (!modal || !still || !still->Problem()) {
        EndFeedback(running);
        co_return;
    }
    co_await modal->ShowModal(*still->Problem());
    EndFeedback(running);
}

std::shared_ptr<Engine::CancellationTokenSource> TaskPanel::BeginFeedback() {
    feedback = std::make_shared<Engine::CancellationTokenSource>();
    return feedback;
}

// Clears `feedback` only if it still belongs to the caller. If run A was abandoned and run B has
// begun, a late call from A leaves B's source in place, so B can still be abandoned.
void TaskPanel::EndFeedback(const std::shared_ptr<Engine::CancellationTokenSource>& running) {
    if (feedback == running) feedback = nullptr;
}

bool TaskPanel::Abandon() {
    // A pending answer comes first: cancelling the method is then enough, and `feedback` is left
    // alone.
    if (auto* method = current.Get(); method && method->IsAnswerPending()) {
        method->Cancel();
        return true;
    }
    if (!feedback) return false;
    feedback->Cancel();
    feedback = nullptr;
    // ShowModal receives no token, so cancelling the source cannot reach an open explanation; the
    // modal has to be cancelled itself.
    if (auto* modal = errorModal.Get()) modal->Cancel();
    return true;
}

void TaskPanel::OnActivate() {
    if (auto* button = backButton.Get())
        button->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) { OnBackButtonClicked(); })
            .AddTo(subscriptions);
    if (auto* button = replayButton.Get())
        button->OnClickAsObservable()
            .Subscribe([this](const Engine::Unit&) {
                // The button says the task even where reading aloud is off: a child asked for it.
                auto* method = current.Get();
                // Before the first task there is no current method, and the button then does
                // nothing.
                if (!method || !method->Problem()) return;
                ReadAloud::SayTask(method->Problem()->Multiplier1(), method->Problem()->Multiplier2(), {}, true);
            })
            .AddTo(subscriptions);
}

void TaskPanel::OnDeactivate() { ReactiveBaseComponent::OnDeactivate(); }

void TaskPanel::OnBackButtonClicked() {
    if (backButtonLeaves) {
        backButtonLeaves();
        return;
    }
    // Reaches only the input method; feedback under way is not cancelled from here, unlike in
    // Abandon.
    if (auto* method = current.Get()) method->Cancel();
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
