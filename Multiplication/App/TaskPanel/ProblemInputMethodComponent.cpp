#include "Multiplication/App/TaskPanel/ProblemInputMethodComponent.h"

#include "Multiplication/App/TaskPanel/ProblemsDisplay.h"

namespace Hollowpine::Multiplication::App::TaskPanel {

namespace {
Engine::Task<bool> Await(std::shared_ptr<Engine::CompletionSource<bool>> source) { co_return co_await *source; }
} // namespace

void ProblemInputMethodComponent::Cancel() {
    if (completionSource && completionSource->TrySetCanceled()) OnAnswerCanceled();
}

Engine::Task<void> ProblemInputMethodComponent::OnWrongAnswerEntered() {
    if (auto* line = display.Get()) co_await line->OnWrongAnswerEntered();
}

Engine::Task<bool> ProblemInputMethodComponent::AnswerTask() const {
    if (!completionSource) throw Engine::InvalidOperationException("No answer is being asked for.");
    return Await(completionSource);
}

bool ProblemInputMethodComponent::CompleteAnswer(bool correct) {
    return completionSource && completionSource->TrySetResult(correct);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
