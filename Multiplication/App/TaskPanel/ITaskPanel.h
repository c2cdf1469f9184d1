#pragma once
// What the resolve-tasks stage asks of the task panel. The stage holds the panel only
// through this interface, so its tests can hand it a scripted fake.
#include "Engine/Async/Task.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"

#include <functional>

namespace Hollowpine::Multiplication::App::TaskPanel {

// Called by the input method once a new task is in place, before the task line is written
// out (the stage plays the panel's show animation here before the first task of a run).
// The function object must stay alive until the task it returns has completed.
using ShowPanelFunction = std::function<Engine::Task<void>()>;

class ITaskPanel {
  public:
    virtual ~ITaskPanel() = default;

    // Asks a new task on the input method its InputType selects; true when answered
    // correctly. The back button ends it with Engine::OperationCanceledException.
    virtual Engine::Task<bool> ResolveTask(Problems::MultiplicationProblem task, ShowPanelFunction showFunction) = 0;
    // Asks the current task again on the same input method (after a wrong answer).
    virtual Engine::Task<bool> FixWrongAnswer() = 0;
    // Feedback after a correct answer; completes once the solved task has been shown for a moment.
    virtual Engine::Task<void> OnCorrectAnswerEntered() = 0;
    // The wrong-answer sequence: sound and 1 s shake of the task line, a 1.5 s pause, then
    // the error explanation; completes once the child has closed the explanation.
    virtual Engine::Task<void> OnWrongAnswerEntered() = 0;
};

// The progress bar beside the panel: six steps for a six-task action, eight otherwise.
class IProgressBar {
  public:
    virtual ~IProgressBar() = default;
    virtual void SetupFor(int problemsCount) = 0;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
