/*
 * Settles the pending answer that a derived input method opens with BeginAnswer: the first result
 * or cancellation wins, and later attempts report false.
 */
#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"

#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

void ProblemInputMethodComponent::Cancel() {
    // The hook runs only if this call ended the answer, so an ask that is already settled is left
    // alone.
    if (completionSource && completionSource->TrySetCanceled()) OnAnswerCanceled();
}

Engine::Task<void> ProblemInputMethodComponent::OnWrongAnswerEntered() {
    if (auto* line = display.Get()) co_await line->OnWrongAnswerEntered();
}

Engine::Task<bool> ProblemInputMethodComponent::AnswerTask() const {
    // BeginAnswer must have run before this.
    if (!completionSource) throw Engine::InvalidOperationException("No answer is being asked for.");
    return completionSource->GetTask();
}

bool ProblemInputMethodComponent::CompleteAnswer(bool correct) {
    return completionSource && completionSource->TrySetResult(correct);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
