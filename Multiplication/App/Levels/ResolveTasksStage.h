#pragma once
// The stage in which the child solves one action's tasks: the tasks are asked one
// after another on the task panel; a wrong answer costs a life and the task is asked
// again until it is fixed. Only the first answer to a task reaches the statistics.
// Ends with StageCompleted, or StageCanceled when the lives ran out (unless the
// proceed-on-fail setting is on) or the player left the panel with its back button.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Levels/LevelStage.h"
#include "Multiplication/App/Problems/MultiplicationProblem.h"
#include "Multiplication/App/Problems/ProblemSource.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class TimelinePlayer;
}

namespace Hollowpine::Multiplication::App::Levels {

class ResolveTasksStage : public LevelStage {
public:
    using ActionCompletionStatus = Analytics::AppAnalytics::Levels::ActionCompletionStatus;
    using MultiplicationProblem = Problems::MultiplicationProblem;

    // Editor fields.
    // A component implementing ITaskPanel (the scene's TaskPanel).
    Engine::Ref<Engine::Component> taskPanel;
    // A component implementing IProgressBar (the scene's ProgressBar); may be empty.
    Engine::Ref<Engine::Component> progressBar;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> playersHealths;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> progress;
    std::shared_ptr<Infrastructure::Settings::SettingsBoolVariable> proceedToNextActionOnFailVariable;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;
    // The action runner's position: the configuration's action is one less.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentActionIndex;
    Engine::Ref<Engine::TimelinePlayer> showTaskPanelTimeline;
    Engine::Ref<Engine::TimelinePlayer> hideTaskPanelTimeline;
    Engine::Ref<Engine::TimelinePlayer> onOutOfAttemptsTimeline;

    Engine::Task<StageRunResult> Run() override;

    // Asks the task at position `progress` as a new task; true when answered correctly.
    Engine::Task<bool> ResolveNewTask(TaskPanel::ShowPanelFunction showFunction);
    // Asks the current task again after a wrong answer.
    Engine::Task<bool> FixWrongAnswer(TaskPanel::ShowPanelFunction showFunction);
    // Hands the first answer to a task to the problem source.
    void UpdateStatistics(const MultiplicationProblem& problem, bool answeredCorrectly);
    // Repeat answers are not recorded.
    void DontUpdateStatistics(const MultiplicationProblem& problem, bool answeredCorrectly);

    // What the last run recorded (kept until the next run clears them).
    [[nodiscard]] const std::shared_ptr<Problems::ProblemSource>& Source() const { return source; }
    [[nodiscard]] const std::vector<MultiplicationProblem>& SuccessProblems() const { return successProblems; }
    [[nodiscard]] const std::vector<MultiplicationProblem>& FailedProblems() const { return failedProblems; }
    [[nodiscard]] int NumberOfMistakes() const { return numberOfMistakes; }
    // Game time spent answering, from the first answer on; never reset.
    [[nodiscard]] float Duration() const { return duration; }

protected:
    void Update() override;

private:
    using AskOperation = Engine::Task<bool> (ResolveTasksStage::*)(TaskPanel::ShowPanelFunction);
    using StatisticsOperation = void (ResolveTasksStage::*)(const MultiplicationProblem&, bool);

    [[nodiscard]] TaskPanel::ITaskPanel& Panel() const;
    [[nodiscard]] const MultiplicationProblem& CurrentProblem() const;
    // Plays the show animation and sets up the progress bar, once per run.
    Engine::Task<void> ShowTaskPanelFirstTime();
    void ReportActionCompleted(const std::string& levelId, const std::string& actionId,
                               ActionCompletionStatus status) const;

    std::shared_ptr<Problems::ProblemSource> source;
    std::vector<MultiplicationProblem> successProblems;
    std::vector<MultiplicationProblem> failedProblems;
    int numberOfMistakes = 0;
    float duration = 0;
    bool playerStartResolving = false;
    TaskPanel::ShowPanelFunction showOperation;
};

} // namespace Hollowpine::Multiplication::App::Levels
