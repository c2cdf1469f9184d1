/*
 * Asks a task by offering answers on buttons and waits for a tap. ResolveTask fills the buttons,
 * shows the task and then enables input; a tap goes through OnChoiceSelected, which completes the
 * pending answer that the coroutine awaits. FixWrongAnswer opens another wait on the same task and
 * the same options, so it needs an earlier ResolveTask.
 */
#include "Multiplication/App/TaskPanel/ChoiceSelectionTaskPanel.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Disposable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Problems/Generators/IChoiceOptionsGenerator.h"
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"
#include "Multiplication/App/TaskPanel/OptionButton.h"
#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"

#include <string>

namespace Hollowpine::Multiplication::App::TaskPanel {

void ChoiceSelectionTaskPanel::OnActivate() {
    for (const auto& option : optionButtons) {
        auto* button = option.Get();
        if (!button) continue;
        Engine::Ref<OptionButton> tapped = button;
        button->OnClickAsObservable()
            .Subscribe([this, tapped](const Engine::Unit&) {
                // The button is looked up again at the tap, so one that no longer exists is
                // skipped.
                if (auto* selected = tapped.Get()) OnChoiceSelected(*selected);
            })
            .AddTo(subscriptions);
    }
    WaitingForUserInput(false);
}

Engine::Task<bool> ChoiceSelectionTaskPanel::ResolveTask(Problems::MultiplicationProblem problemToResolve,
                                                         ShowPanelFunction showPanelFunction) {
    BeginAnswer();
    problem = problemToResolve;
    // Taken before the first suspension, so the answer is already pending while the panel appears
    // and the line is written.
    auto answer = AnswerTask();
    const auto options =
        Problems::MultiplicationProblemExtensions::GetOptionsGeneratorFor(problemToResolve)->Generate(problemToResolve);
    // Stops at the shorter of the two lists; surplus buttons keep their old value and mark.
    for (std::size_t i = 0; i < options.size() && i < optionButtons.size(); ++i) {
        if (auto* button = optionButtons[i].Get()) {
            button->SetWrongAnswerSelected(false);
            button->SetValue(options[i]);
        }
    }
    if (showPanelFunction) co_await showPanelFunction();
    if (auto* line = display.Get()) {
        const bool arabic = Player::GameState::NumbersFormat().Value() == Player::GameNumbersFormat::EastArabic;
        co_await line->UpdateDisplayWithAnimation(problemToResolve, arabic ? ArabicQuestionMark : QuestionMark);
    }
    // Cancelled while the line was written out: the buttons stay as they are.
    if (IsAnswerPending()) WaitingForUserInput(true);
    co_return co_await answer;
}

Engine::Task<bool> ChoiceSelectionTaskPanel::FixWrongAnswer() {
    BeginAnswer();
    auto answer = AnswerTask();
    // Values and wrong marks stay untouched, so the player still sees which choice failed.
    WaitingForUserInput(true);
    co_return co_await answer;
}

void ChoiceSelectionTaskPanel::OnChoiceSelected(OptionButton& button) {
    // A tap that reaches the panel while no answer is awaited (a cancelled ask, a second
    // tap in the frame of an answer) changes nothing.
    if (!IsAnswerPending() || !problem) return;
    const bool correct = button.Value() == problem->CorrectAnswer();
    // Recorded for wrong choices too, so AnsweringControl returns the latest button tapped, or
    // null before the first accepted tap.
    lastChosen = &button;
    button.SetWrongAnswerSelected(!correct);
    // Must come before CompleteAnswer: if completing resumes the waiting caller at once and it
    // calls FixWrongAnswer, disabling afterwards would switch off the buttons just enabled.
    WaitingForUserInput(false);
    CompleteAnswer(correct);
}

Engine::SceneObject* ChoiceSelectionTaskPanel::AnsweringControl() const {
    auto* chosen = lastChosen.Get();
    return chosen ? &chosen->GetSceneObject() : nullptr;
}

void ChoiceSelectionTaskPanel::WaitingForUserInput(bool value) {
    for (const auto& option : optionButtons)
        if (auto* button = option.Get()) button->SetWaitingForUserInput(value);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
