#pragma once
// The base of the ways a task can be answered (the choice panel, the keypads): the task
// under way, its task line and the pending answer.
#include "Engine/Async/CompletionSource.h"
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"

#include <memory>
#include <optional>

namespace Engine {
class SceneObject;
}

namespace Hollowpine::Multiplication::App::TaskPanel {

class ProblemsDisplay;

class ProblemInputMethodComponent : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor field: the task line of this input method.
    Engine::Ref<ProblemsDisplay> display;

    // Asks a new task: true when answered correctly, cancelled by Cancel().
    virtual Engine::Task<bool> ResolveTask(Problems::MultiplicationProblem problemToResolve,
                                           ShowPanelFunction showPanelFunction) = 0;
    // Asks the current task again.
    virtual Engine::Task<bool> FixWrongAnswer() = 0;

    // Ends the pending answer as cancelled; nothing when none is pending.
    void Cancel();
    // The wrong-answer feedback of the task line (sound and shake).
    Engine::Task<void> OnWrongAnswerEntered();

    // The task under way; none before the first ask.
    [[nodiscard]] const std::optional<Problems::MultiplicationProblem>& Problem() const { return problem; }
    // An ask is under way and its answer has not arrived.
    [[nodiscard]] bool IsAnswerPending() const { return completionSource && !completionSource->IsCompleted(); }
    // The control that gave the last answer (the tapped option, the enter key); none yet.
    [[nodiscard]] virtual Engine::SceneObject* AnsweringControl() const { return nullptr; }

  protected:
    // Starts a new ask: a fresh pending answer.
    void BeginAnswer() { completionSource = std::make_shared<Engine::CompletionSource<bool>>(); }
    // Waits for the pending answer of the current ask.
    [[nodiscard]] Engine::Task<bool> AnswerTask() const;
    // Completes the pending answer; false when there is none any more.
    bool CompleteAnswer(bool correct);
    // Called after Cancel() ended a pending answer: stop taking input.
    virtual void OnAnswerCanceled() {}

    std::optional<Problems::MultiplicationProblem> problem;
    std::shared_ptr<Engine::CompletionSource<bool>> completionSource;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
