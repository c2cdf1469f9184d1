/*
 * Runs one action as a loop around two member-function pointers: one asks the current problem, the
 * other records the answer, and a wrong answer swaps both until that problem is solved. The
 * position in the problem list is the shared progress variable, which moves only on a correct
 * answer; the lives are in playersHealths. Leaving the panel arrives as a cancellation exception,
 * so completing, failing and leaving all pass through the same hide animation and analytics
 * report.
 */
#include "Multiplication/App/Levels/ResolveTasksStage.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Time.h"
#include "Infrastructure/Timeline/TimelinePlayerExtensions.h"
#include "Multiplication/App/Levels/StageCanceled.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::Levels {
namespace {

using Analytics::AppAnalytics;
using Timeline::TimelinePlayerExtensions;

std::string LevelCode(int first, int second) { return std::to_string(first) + "." + std::to_string(second); }

} // namespace

Engine::Task<StageRunResult> ResolveTasksStage::Run() {
    successProblems.clear();
    failedProblems.clear();
    numberOfMistakes = 0;
    playerStartResolving = false;
    progress->Reset();

    auto statistics = Player::GameState::Statistics();
    const auto configuration = Player::GameState::SectionsConfiguration().Value();

    AskOperation ask = &ResolveTasksStage::ResolveNewTask;
    StatisticsOperation record = &ResolveTasksStage::UpdateStatistics;

    playersHealths->Reset();

    const int sectionIndex = currentSectionIndex->Value();
    const int levelIndex = currentLevelIndex->Value();
    const int actionIndex = currentActionIndex->Value();
    // Section and level are stored from 0, the action position is used as it is: section 0, level
    // 2, action 3 give "1.3" and "1.3.3", and the configuration is asked for action 2.
    const std::string levelId = LevelCode(sectionIndex + 1, levelIndex + 1);
    const std::string actionId = levelId + "." + std::to_string(actionIndex);

    source = configuration->GetProblemsForAction(sectionIndex, levelIndex, actionIndex - 1, statistics);
    // Each ask receives its own copy, so ShowTaskPanelFirstTime() can replace this member while
    // the copy is in use.
    showOperation = [this] { return ShowTaskPanelFirstTime(); };

    StageRunResult result = std::make_shared<StageCompleted>();
    auto status = ActionCompletionStatus::Completed;

    try {
        do {
            co_await Engine::Yield(Engine::PlayerLoopTiming::Update);
            // Read afresh: a quick repeat planted in the list is asked in its turn.
            const MultiplicationProblem problem = CurrentProblem();
            const bool correct = co_await (this->*ask)(showOperation);
            playerStartResolving = true;
            if (correct) {
                successProblems.push_back(problem);
                // From here CurrentProblem() means the next task, or throws after the last one, so
                // the recording below needs the copy taken before asking.
                progress->SetValue(progress->Value() + 1);
                // Recorded before the feedback, so that leaving during it loses no answer.
                (this->*record)(problem, true);
                co_await Panel().OnCorrectAnswerEntered();
                ask = &ResolveTasksStage::ResolveNewTask;
                record = &ResolveTasksStage::UpdateStatistics;
            } else {
                // One entry per wrong answer, so a task can repeat: with 3 lives, wrong, wrong,
                // right leaves it twice here and once in successProblems, with 2 mistakes and 1
                // life left, while the source hears only of the first wrong answer.
                failedProblems.push_back(problem);
                ++numberOfMistakes;
                playersHealths->SetValue(playersHealths->Value() - 1);
                (this->*record)(problem, false);
                ask = &ResolveTasksStage::FixWrongAnswer;
                record = &ResolveTasksStage::DontUpdateStatistics;
                co_await Panel().OnWrongAnswerEntered();
            }
        } while (progress->Value() < static_cast<int>(source->Problems().size()) && playersHealths->Value() >= 1);
    } catch (const Engine::OperationCanceledException&) {
        // A catch handler cannot co_await, so it only notes the outcome; the hide animation
        // follows after it.
        status = ActionCompletionStatus::Interrupted;
        result = std::make_shared<StageCanceled>();
    }

    playerStartResolving = false;
    co_await TimelinePlayerExtensions::PlayAsync(hideTaskPanelTimeline);

    const bool proceedOnFail = proceedToNextActionOnFailVariable && proceedToNextActionOnFailVariable->Value();
    // A cancellation during the feedback on the last lost life also gets here and turns
    // Interrupted into Failed. With proceed-on-fail on, running out of lives keeps Completed and
    // the container moves on.
    if (playersHealths->Value() == 0 && !proceedOnFail) {
        status = ActionCompletionStatus::Failed;
        if (onOutOfAttemptsTimeline) co_await TimelinePlayerExtensions::PlayAsync(onOutOfAttemptsTimeline);
        result = std::make_shared<StageCanceled>();
    }

    ReportActionCompleted(levelId, actionId, status);
    co_return result;
}

Engine::Task<bool> ResolveTasksStage::ResolveNewTask(TaskPanel::ShowPanelFunction showFunction) {
    co_return co_await Panel().ResolveTask(CurrentProblem(), std::move(showFunction));
}

// The show function goes unused because the panel is already open; the parameter keeps the
// signature that AskOperation requires.
Engine::Task<bool> ResolveTasksStage::FixWrongAnswer(TaskPanel::ShowPanelFunction) {
    co_return co_await Panel().FixWrongAnswer();
}

void ResolveTasksStage::UpdateStatistics(const MultiplicationProblem& problem, bool answeredCorrectly) {
    if (answeredCorrectly) source->OnProblemResolvedCorrectly(problem);
    else source->OnProblemResolvedIncorrectly(problem);
}

void ResolveTasksStage::DontUpdateStatistics(const MultiplicationProblem&, bool) {}

void ResolveTasksStage::Update() {
    // The flag stays up between answers, so feedback time counts too, but the wait for the first
    // answer does not.
    if (playerStartResolving) duration += Engine::Time::DeltaTime();
}

TaskPanel::ITaskPanel& ResolveTasksStage::Panel() const {
    // An empty reference and a component that is no ITaskPanel both give null here.
    auto* panel = dynamic_cast<TaskPanel::ITaskPanel*>(taskPanel.Get());
    if (!panel) throw Engine::InvalidOperationException("[ResolveTasksStage]: no task panel is set.");
    return *panel;
}

// The reference points into the source's list; copy the problem before anything that may change
// that list.
const Problems::MultiplicationProblem& ResolveTasksStage::CurrentProblem() const {
    const auto& problems = source->Problems();
    const int position = progress->Value();
    if (position < 0 || position >= static_cast<int>(problems.size()))
        throw Engine::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    return problems[static_cast<std::size_t>(position)];
}

Engine::Task<void> ResolveTasksStage::ShowTaskPanelFirstTime() {
    co_await TimelinePlayerExtensions::PlayAsync(showTaskPanelTimeline);
    if (auto* bar = dynamic_cast<TaskPanel::IProgressBar*>(progressBar.Get()))
        bar->SetupFor(static_cast<int>(source->Problems().size()));
    // Later tasks of this run appear without the show animation.
    showOperation = [] { return Engine::CompletedTask(); };
}

void ResolveTasksStage::ReportActionCompleted(const std::string& levelId, const std::string& actionId,
                                              ActionCompletionStatus status) const {
    const auto& problems = source->Problems();
    if (problems.empty())
        throw Engine::ArgumentOutOfRangeException(
            "index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    // The first problem's input type stands for the whole action.
    AppAnalytics::Levels::ActionCompleted(levelId, actionId, problems.front().InputType(), duration, status,
                                          successProblems, failedProblems, numberOfMistakes);
}

} // namespace Hollowpine::Multiplication::App::Levels
