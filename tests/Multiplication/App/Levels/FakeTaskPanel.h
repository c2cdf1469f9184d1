#pragma once
// A task panel for stage tests: answers from a script instead of a child.
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"

#include <deque>
#include <stdexcept>
#include <vector>

namespace Hollowpine::Tests {

enum class Answer { Correct, Wrong, Cancel };

// Answers tasks from a script, a frame after each ask; the wrong-answer sequence
// lasts as long as the real one (1 s shake, 1.5 s pause) and the child closes the
// explanation at once. It can also be left with the back button while the
// explanation is open.
class FakeTaskPanel : public Engine::Component, public Multiplication::App::TaskPanel::ITaskPanel {
  public:
    std::deque<Answer> answers;
    bool cancelDuringExplanation = false;

    std::vector<Multiplication::App::Problems::MultiplicationProblem> asked; // new tasks, in order
    int fixes = 0;
    int explanations = 0;
    int correctFeedbacks = 0;
    int showCalls = 0;

    Engine::Task<bool> ResolveTask(Multiplication::App::Problems::MultiplicationProblem task,
                                   Multiplication::App::TaskPanel::ShowPanelFunction showFunction) override {
        asked.push_back(task);
        co_await Engine::NextFrame();
        if (showFunction) {
            ++showCalls;
            co_await showFunction();
        }
        co_return TakeAnswer();
    }
    Engine::Task<bool> FixWrongAnswer() override {
        ++fixes;
        co_await Engine::NextFrame();
        co_return TakeAnswer();
    }
    Engine::Task<void> OnCorrectAnswerEntered() override {
        ++correctFeedbacks;
        co_return;
    }
    Engine::Task<void> OnWrongAnswerEntered() override {
        ++explanations;
        co_await Engine::Delay(2.5);
        if (cancelDuringExplanation) throw Engine::OperationCanceledException();
    }

  private:
    bool TakeAnswer() {
        if (answers.empty()) throw std::logic_error("the script has no answer left");
        const Answer answer = answers.front();
        answers.pop_front();
        if (answer == Answer::Cancel) throw Engine::OperationCanceledException();
        return answer == Answer::Correct;
    }
};

class ProgressBarProbe : public Engine::Component, public Multiplication::App::TaskPanel::IProgressBar {
  public:
    std::vector<int> setups;
    void SetupFor(int problemsCount) override { setups.push_back(problemsCount); }
};

} // namespace Hollowpine::Tests
