/*
 * Plays a ResolveTasksStage against a fake task panel with scripted answers and checks what the
 * run leaves behind: its result, the lives, the progress, the answer history, the timeline plays
 * and the analytics event. The fixture wires the stage to fresh variables and points it at the
 * first action of level 2.5 in the shared test configuration. A test queues answers and either
 * plays the stage to its end or pumps frames up to a chosen moment, looks at the state there and
 * then lets the run finish. Repeated attempts at a wrongly answered task draw from the same queue
 * as new tasks.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/Exceptions.h"
#include "FakeTaskPanel.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/ResolveTasksStage.h"
#include "Multiplication/App/Levels/StageCanceled.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/TaskPanel/ITaskPanel.h"
#include "StageTestWorld.h"

#include <deque>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Multiplication::App;
using namespace Hollowpine::Multiplication::App::Levels;
using Hollowpine::Infrastructure::Settings::SettingsBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;
using Problems::MultiplicationProblem;
using Problems::ProblemSourceType;

using Hollowpine::Tests::Answer;
using Hollowpine::Tests::FakeTaskPanel;
using Hollowpine::Tests::ProgressBarProbe;

namespace {

// The count must not be negative, since the cast would turn it into a huge size.
std::deque<Answer> Repeat(Answer answer, int count) {
    return std::deque<Answer>(static_cast<std::size_t>(count), answer);
}

class ResolveTasksStageTest : public Hollowpine::Tests::StageTestWorld {
  protected:
    void SetUp() override {
        // Must come first: it installs the preference store, game state and analytics service that
        // the stage works with.
        StageTestWorld::SetUp();
        panel = &CreateObject("TaskPanel").AddComponent<FakeTaskPanel>();
        bar = &CreateObject("ProgressBar").AddComponent<ProgressBarProbe>();
        healths = Assets::Create<GlobalIntegerVariable>("PlayersHealths");
        // The number of lives a run starts with; the tests with three wrong answers depend on it.
        healths->InitialValue = 3;
        progress = Assets::Create<GlobalIntegerVariable>("Progress");
        proceedOnFail = Assets::Create<SettingsBoolVariable>("ProceedToNextActionOnFail");
        section = Assets::Create<GlobalIntegerVariable>("CurrentSectionIndex");
        level = Assets::Create<GlobalIntegerVariable>("CurrentLevelIndex");
        action = Assets::Create<GlobalIntegerVariable>("CurrentActionIndex");
        // Section and level count from zero while the action counts from one: 1, 4 and 1 select
        // the second section, its fifth level and that level's first action, the choice tasks 2×3
        // to 2×10.
        section->SetValue(1);
        level->SetValue(4);
        action->SetValue(1);

        stage = &CreateObject("ResolveTasksStage").AddComponent<ResolveTasksStage>();
        stage->taskPanel = panel;
        stage->progressBar = bar;
        stage->playersHealths = healths;
        stage->progress = progress;
        stage->proceedToNextActionOnFailVariable = proceedOnFail;
        stage->currentSectionIndex = section;
        stage->currentLevelIndex = level;
        stage->currentActionIndex = action;
        // The stage gets timelines of known length, and the counters tell which of them played and
        // how often.
        stage->showTaskPanelTimeline = &MakeTimeline("ShowTaskPanel", 0.5, &showPlays);
        stage->hideTaskPanelTimeline = &MakeTimeline("HideTaskPanel", 0.5, &hidePlays);
        stage->onOutOfAttemptsTimeline = &MakeTimeline("OutOfAttempts", 1.0, &outOfAttemptsPlays);
        app.RunFrame();
    }

    StageRunResult Play() {
        auto task = stage->Run();
        // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used
        // in a function that returns one.
        EXPECT_TRUE(Finish(task));
        return task.Result();
    }

    // Gives the newest event, so after a second run it describes that run. The reference stays
    // valid, but its content is replaced by the next call.
    const Engine::RecordingAnalyticsService::Event& LastActionCompleted() const {
        const auto events = analytics->Named("ActionCompleted");
        if (events.empty()) throw std::logic_error("no ActionCompleted event");
        // The event list is local to this function, so a reference into it would dangle; the copy
        // in the fixture outlives the call.
        lastEvent = events.back();
        return lastEvent;
    }
    std::string Property(const std::string& key) const {
        const auto* value = LastActionCompleted().parameters.Find(key);
        // An absent property yields a marker text, so it cannot pass for one that was sent empty,
        // as failedTasks is after a run without mistakes.
        return value ? *value : "<missing>";
    }
    // Reads the statistics of the global game state, which the base fixture resets around each
    // test.
    static const Hollowpine::Multiplication::Player::AnswerHistoryItem& History(int a, int b) {
        return Player::GameState::Statistics()->Item(a, b);
    }

    FakeTaskPanel* panel = nullptr;
    ProgressBarProbe* bar = nullptr;
    std::shared_ptr<GlobalIntegerVariable> healths, progress, section, level, action;
    std::shared_ptr<SettingsBoolVariable> proceedOnFail;
    ResolveTasksStage* stage = nullptr;
    int showPlays = 0, hidePlays = 0, outOfAttemptsPlays = 0;
    // Mutable because the const accessor above stores its copy here.
    mutable Engine::RecordingAnalyticsService::Event lastEvent;
};

bool IsCompleted(const StageRunResult& result) { return dynamic_cast<StageCompleted*>(result.get()) != nullptr; }
bool IsCanceled(const StageRunResult& result) { return dynamic_cast<StageCanceled*>(result.get()) != nullptr; }

// With no mistakes, the eight configured tasks are asked once each, and progress ends at 8 while
// the lives stay at 3.
TEST_F(ResolveTasksStageTest, EightCorrectAnswersCompleteTheAction) {
    panel->answers = Repeat(Answer::Correct, 8);
    const auto result = Play();

    EXPECT_TRUE(IsCompleted(result));
    ASSERT_EQ(panel->asked.size(), 8u);
    EXPECT_EQ(panel->asked.front(), MultiplicationProblem(2, 3, Problems::InputType::Choice));
    EXPECT_EQ(panel->fixes, 0);
    EXPECT_EQ(panel->correctFeedbacks, 8);
    EXPECT_EQ(stage->SuccessProblems().size(), 8u);
    EXPECT_TRUE(stage->FailedProblems().empty());
    EXPECT_EQ(stage->NumberOfMistakes(), 0);
    EXPECT_EQ(progress->Value(), 8);
    EXPECT_EQ(healths->Value(), 3);
    for (int b = 3; b <= 10; ++b)
        EXPECT_EQ(History(2, b).NumberOfRealCorrectAnswers(), 1) << "2x" << b;
    EXPECT_EQ(hidePlays, 1);
    EXPECT_EQ(outOfAttemptsPlays, 0);
    EXPECT_EQ(Property("completionStatus"), "Completed");
    EXPECT_EQ(Property("numberOfMistakes"), "0");
    EXPECT_EQ(Property("failedTasks"), "");
    EXPECT_EQ(Property("actionType"), "Choice");
}

TEST_F(ResolveTasksStageTest, TaskFixedAfterOneWrongAnswerComesBackAsQuickRepeatTwoTasksLater) {
    // 2x3 right, 2x4 wrong then fixed, 2x5 right, then the quick repeat of 2x4.
    panel->answers = {Answer::Correct, Answer::Wrong, Answer::Correct};
    // Nine answers in total: eight tasks asked plus one fix.
    for (int i = 0; i < 6; ++i)
        panel->answers.push_back(Answer::Correct);
    const auto result = Play();

    EXPECT_TRUE(IsCompleted(result));
    EXPECT_EQ(healths->Value(), 2);
    EXPECT_EQ(panel->explanations, 1);
    EXPECT_EQ(panel->fixes, 1);
    // Still eight, because the quick repeat takes the place of 2x6 instead of lengthening the
    // action.
    ASSERT_EQ(panel->asked.size(), 8u);
    EXPECT_EQ(panel->asked[1], MultiplicationProblem(2, 4, Problems::InputType::Choice));
    const auto& repeat = panel->asked[3];
    EXPECT_EQ(repeat.Multiplier1(), 2);
    EXPECT_EQ(repeat.Multiplier2(), 4);
    EXPECT_EQ(repeat.SourceType(), ProblemSourceType::QuickRepeat);

    // One wrong answer is recorded for 2x4; neither the fix nor the quick repeat count.
    EXPECT_EQ(History(2, 4).NumberOfErrors(), 1);
    EXPECT_EQ(History(2, 4).NumberOfRealCorrectAnswers(), 0);
    EXPECT_EQ(History(2, 6).NumberOfRealCorrectAnswers(), 0) << "2x6 was displaced by the quick repeat";

    const auto& failed = stage->FailedProblems();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0], panel->asked[1]);
    // A fixed task ends up in both lists: as failed for its wrong answer and as a success once it
    // is solved.
    EXPECT_EQ(stage->SuccessProblems().size(), 8u);
    EXPECT_EQ(stage->SuccessProblems()[1], panel->asked[1]);
    EXPECT_EQ(stage->NumberOfMistakes(), 1);
    EXPECT_EQ(Property("numberOfMistakes"), "1");
    EXPECT_EQ(Property("failedTasks"), "2×4");
}

TEST_F(ResolveTasksStageTest, ProgressAdvancesOnlyAfterTheFix) {
    // The wrong answer and its fix belong to 2x3; the cancel then ends the run at the next task.
    panel->answers = {Answer::Wrong, Answer::Correct, Answer::Cancel};
    auto task = stage->Run();
    // Stops while the explanation is showing, the moment when the life is already gone but
    // progress has not moved.
    ASSERT_TRUE(app.RunUntil([&] { return panel->explanations == 1; }, 5));
    EXPECT_EQ(progress->Value(), 0);
    EXPECT_EQ(healths->Value(), 2) << "the life is lost as soon as the answer is wrong";
    ASSERT_TRUE(app.RunUntil([&] { return panel->fixes == 1 && progress->Value() == 1; }, 10));
    ASSERT_TRUE(Finish(task));
}

TEST_F(ResolveTasksStageTest, WrongAnswerWaitsForTheExplanationBeforeTheTaskIsAskedAgain) {
    panel->answers = {Answer::Wrong, Answer::Cancel};
    auto task = stage->Run();
    ASSERT_TRUE(app.RunUntil([&] { return panel->explanations == 1; }, 5));
    app.RunFor(2.4);
    EXPECT_EQ(panel->fixes, 0) << "the explanation (2.5 s here) is still open";
    // 2.4 s falls just short of the explanation's 2.5 s and this step brings the total to 2.6 s;
    // the next line allows some further frames for the fix to begin.
    app.RunFor(0.2);
    EXPECT_TRUE(app.RunUntil([&] { return panel->fixes == 1; }, 1));
    ASSERT_TRUE(Finish(task));
}

struct OutOfLivesCase {
    const char* name;
    bool proceedOnFail;
    bool expectCompleted;
    const char* status;
    int outOfAttemptsPlays;
};

class ResolveTasksOutOfLivesTest : public ResolveTasksStageTest,
                                   public ::testing::WithParamInterface<OutOfLivesCase> {};

// Lives fall from 3 to 0 on a single task: asked once, fixed twice, and no third fix because no
// life is left. The failed list gets an entry per wrong answer, so it holds the same task three
// times, while the history records just the first.
TEST_P(ResolveTasksOutOfLivesTest, ThreeWrongAnswersEndTheLoopAfterTheThirdExplanation) {
    proceedOnFail->SetValue(GetParam().proceedOnFail);
    panel->answers = Repeat(Answer::Wrong, 3);
    const auto result = Play();

    EXPECT_EQ(IsCompleted(result), GetParam().expectCompleted);
    EXPECT_EQ(IsCanceled(result), !GetParam().expectCompleted);
    EXPECT_EQ(panel->explanations, 3);
    EXPECT_EQ(panel->asked.size(), 1u);
    EXPECT_EQ(panel->fixes, 2);
    EXPECT_EQ(healths->Value(), 0);
    EXPECT_EQ(stage->FailedProblems().size(), 3u);
    EXPECT_TRUE(stage->SuccessProblems().empty());
    EXPECT_EQ(History(2, 3).NumberOfErrors(), 1) << "only the first answer is recorded";
    EXPECT_EQ(hidePlays, 1);
    EXPECT_EQ(outOfAttemptsPlays, GetParam().outOfAttemptsPlays);
    EXPECT_EQ(Property("completionStatus"), GetParam().status);
    EXPECT_EQ(Property("numberOfMistakes"), "3");
    EXPECT_EQ(Property("failedTasks"), "2×3,2×3,2×3");
}

// With the setting on, losing the last life counts as completed and the out-of-attempts timeline
// stays silent; with it off, the stage is canceled and the timeline plays once.
INSTANTIATE_TEST_SUITE_P(ProceedOnFail, ResolveTasksOutOfLivesTest,
                         ::testing::Values(OutOfLivesCase{"SettingOffGoesBack", false, false, "Failed", 1},
                                           OutOfLivesCase{"SettingOnGoesOn", true, true, "Completed", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The cancel lands on the third task, 2x5. The two answers before it stay in the history and the
// event, and 2x5 gets no entry.
TEST_F(ResolveTasksStageTest, BackButtonDuringATaskInterruptsAndKeepsTheAnswersGiven) {
    panel->answers = {Answer::Correct, Answer::Correct, Answer::Cancel};
    const auto result = Play();

    EXPECT_TRUE(IsCanceled(result));
    EXPECT_EQ(hidePlays, 1) << "the panel is hidden also when the player leaves";
    EXPECT_EQ(outOfAttemptsPlays, 0);
    EXPECT_EQ(stage->SuccessProblems().size(), 2u);
    EXPECT_EQ(History(2, 3).NumberOfRealCorrectAnswers(), 1);
    EXPECT_EQ(History(2, 4).NumberOfRealCorrectAnswers(), 1);
    EXPECT_EQ(History(2, 5).TotalNumberOfAnswers(), 0);
    EXPECT_EQ(Property("completionStatus"), "Interrupted");
    EXPECT_EQ(Property("successTasks"), "2×3,2×4");
}

// The answer is recorded and the life taken before the explanation opens, so leaving there loses
// neither. Two lives remain, which makes the status Interrupted and not Failed.
TEST_F(ResolveTasksStageTest, BackButtonDuringTheExplanationKeepsTheWrongAnswer) {
    panel->answers = {Answer::Wrong};
    panel->cancelDuringExplanation = true;
    const auto result = Play();

    EXPECT_TRUE(IsCanceled(result));
    EXPECT_EQ(History(2, 3).NumberOfErrors(), 1);
    EXPECT_EQ(Property("completionStatus"), "Interrupted");
    EXPECT_EQ(healths->Value(), 2);
}

TEST_F(ResolveTasksStageTest, BackButtonOnTheLastLifeStillCountsAsOutOfAttempts) {
    // Two lives lost, then the player leaves during the third explanation: no life is
    // left and the setting is off, so the stage reports the failure.
    panel->answers = Repeat(Answer::Wrong, 3);
    // Run by hand and not through Play, because the cancel flag may be set only once the third
    // explanation is open; set earlier, it would end the first one with lives still left.
    const auto run = stage->Run();
    ASSERT_TRUE(app.RunUntil([&] { return panel->explanations == 3; }, 20));
    panel->cancelDuringExplanation = true;
    ASSERT_TRUE(Finish(run));
    EXPECT_TRUE(IsCanceled(run.Result()));
    EXPECT_EQ(Property("completionStatus"), "Failed");
    EXPECT_EQ(outOfAttemptsPlays, 1);
}

TEST_F(ResolveTasksStageTest, ShowTimelinePlaysOnlyBeforeTheFirstTaskOfEachRun) {
    panel->answers = Repeat(Answer::Correct, 8);
    Play();
    EXPECT_EQ(showPlays, 1);
    EXPECT_EQ(panel->showCalls, 8) << "every new task gets a show operation";
    EXPECT_EQ(bar->setups, std::vector<int>{8});

    // The first run used up its eight answers, so the queue is filled again.
    panel->answers = Repeat(Answer::Correct, 8);
    Play();
    EXPECT_EQ(showPlays, 2) << "a new run shows the panel again";
}

// The second action has six tasks, so the bar must take its size from the action and not from a
// fixed number.
TEST_F(ResolveTasksStageTest, ProgressBarHasSixStepsForTheKeypadAction) {
    action->SetValue(2);
    panel->answers = Repeat(Answer::Correct, 6);
    Play();
    EXPECT_EQ(bar->setups, std::vector<int>{6});
    EXPECT_EQ(panel->asked.front().InputType(), Problems::InputType::Input);
    EXPECT_EQ(Property("actionType"), "Input");
}

// Value 3 selects the third action, at position 2 when counted from zero, whose first task is 9x2.
// The reported action id keeps the value 3 as it is.
TEST_F(ResolveTasksStageTest, ActionIndexIsOneAheadOfTheConfigurationPosition) {
    action->SetValue(3);
    panel->answers = Repeat(Answer::Correct, 8);
    Play();
    EXPECT_EQ(panel->asked.front(), MultiplicationProblem(9, 2, Problems::InputType::Choice));
    EXPECT_EQ(Property("levelId"), "2.5");
    EXPECT_EQ(Property("actionId"), "2.5.3");
}

TEST_F(ResolveTasksStageTest, EveryRunStartsWithFullLivesAndAFreshList) {
    // The cancel answers the fix of 2x3, so this run leaves a lost life and a mistake for the next
    // one to clear.
    panel->answers = {Answer::Wrong, Answer::Cancel};
    Play();
    EXPECT_EQ(healths->Value(), 2);

    panel->answers = Repeat(Answer::Correct, 8);
    const auto result = Play();
    EXPECT_TRUE(IsCompleted(result));
    EXPECT_EQ(healths->Value(), 3);
    EXPECT_EQ(stage->NumberOfMistakes(), 0);
    EXPECT_TRUE(stage->FailedProblems().empty());
}

// Unlike lives and mistakes, the duration is not reset by a new run. A first value below 0.5 s
// shows that the show timeline was left out, and the second run must add to it.
TEST_F(ResolveTasksStageTest, DurationCountsGameTimeFromTheFirstAnswerAndAccumulates) {
    panel->answers = Repeat(Answer::Correct, 8);
    Play();
    const float first = stage->Duration();
    EXPECT_GT(first, 0.0f);
    // The show timeline (0.5 s) plays before the first answer and is not counted.
    EXPECT_LT(first, 0.5f);
    // A full second passes with no run active; a clock left running would change the value.
    app.RunFor(1.0);
    EXPECT_FLOAT_EQ(stage->Duration(), first) << "nothing counts between runs";

    panel->answers = Repeat(Answer::Correct, 8);
    Play();
    EXPECT_GT(stage->Duration(), first);
}

// The error travels through the task: calling Run does not throw, the task still finishes, and
// reading its result raises the exception.
TEST_F(ResolveTasksStageTest, MissingTaskPanelIsAnError) {
    stage->taskPanel = nullptr;
    auto task = stage->Run();
    ASSERT_TRUE(Finish(task));
    EXPECT_THROW(task.Result(), InvalidOperationException);
}

} // namespace
