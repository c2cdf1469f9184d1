/*
 * Drives a whole task panel the way a stage does: it asks a problem, taps real controls, runs the
 * frame loop and looks at how the returned task ended. Covered are the choice of input method, the
 * back button, abandoning in every phase, the timing of wrong-answer feedback, and the progress
 * and life displays. An answer completes the task from ResolveTask; the feedback is a separate
 * task that the test starts itself afterwards. Since time moves only when the app runs frames, the
 * waits below select the phase being examined.
 */
#include "Engine/Timeline/TimelinePlayer.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/TaskPanel/Indicator.h"
#include "Multiplication/App/TaskPanel/ProgressBar.h"
#include "TaskPanelTestSupport.h"

#include <cmath>

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;

namespace {

class TaskPanelTest : public TaskPanelFixture {
  protected:
    // Counts how often the method's state is entered from now on. The callback holds the counter
    // by reference and lives as long as its subscription in keep, so callers dispose of the
    // subscriptions before their counters go out of scope.
    static int Entries(ProblemInputMethodComponent& method, std::vector<Engine::Disposable>& keep, int& counter) {
        keep.push_back(method.GetSceneObject().GetComponent<Hollowpine::Infrastructure::State>()->Enter().Subscribe(
            [&counter](const Engine::Unit&) { ++counter; }));
        return counter;
    }
    // Asks for activity in the hierarchy, so a control under an inactive parent counts as hidden
    // too.
    static bool Shown(const Engine::Component& component) { return component.GetSceneObject().ActiveInHierarchy(); }
};

struct RoutingCase {
    const char* name;
    InputType input;
    bool newKeypad;
    int expected; // 0 choice panel, 1 older keypad, 2 newer keypad
};

class TaskPanelRoutingTest : public TaskPanelTest, public ::testing::WithParamInterface<RoutingCase> {};

TEST_P(TaskPanelRoutingTest, TheInputTypeAndTheKeypadSwitchPickTheInputMethod) {
    const RoutingCase& c = GetParam();
    // Set before the ask, as the input method is picked for that task.
    useNewKeyboard->SetValue(c.newKeypad);
    auto answer = Ask({3, 4, c.input});
    // The order must match the numbers in RoutingCase::expected.
    ProblemInputMethodComponent* methods[] = {built.choiceInput, built.keyboardInput, built.newKeyboardInput};
    EXPECT_EQ(built.panel->Current(), methods[c.expected]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Shown(*methods[i]), i == c.expected) << "input method " << i;
    // Only the start of the line is compared, the factors in their given order; what follows the
    // equals sign is left open.
    EXPECT_EQ(methods[c.expected]->display->Line().rfind("3 \u00D7 4 = ", 0), 0u);
}

INSTANTIATE_TEST_SUITE_P(Methods, TaskPanelRoutingTest,
                         ::testing::Values(RoutingCase{"ChoiceWithSwitchOff", InputType::Choice, false, 0},
                                           RoutingCase{"ChoiceWithSwitchOn", InputType::Choice, true, 0},
                                           RoutingCase{"InputWithSwitchOff", InputType::Input, false, 1},
                                           RoutingCase{"InputWithSwitchOn", InputType::Input, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskPanelTest, ConsecutiveKeypadTasksKeepTheKeypadActiveAndAChoiceTaskSwitchesBack) {
    std::vector<Engine::Disposable> keep;
    int keypadEntries = 0;
    int choiceEntries = 0;
    Entries(*built.keyboardInput, keep, keypadEntries);
    Entries(*built.choiceInput, keep, choiceEntries);
    auto first = Ask(Typed(2, 3));
    Type(*built.keyboardInput, "6E");
    // The first task must be over before the next is asked, or the entry count would not describe
    // two consecutive tasks.
    ASSERT_TRUE(first.IsCompleted());
    auto second = Ask(Typed(2, 4));
    // Still 1 after the second task: the keypad was entered for the first and never left in
    // between.
    EXPECT_EQ(keypadEntries, 1) << "no deactivation between two keypad tasks";
    EXPECT_TRUE(built.keyboardInput->IsActivated());
    auto choice = Ask(Choice(2, 5));
    EXPECT_EQ(choiceEntries, 1);
    EXPECT_FALSE(Shown(*built.keyboardInput));
    EXPECT_FALSE(built.keyboardInput->IsActivated());
    for (auto& subscription : keep)
        subscription.Dispose();
}

TEST_F(TaskPanelTest, TheBackButtonBeforeAndBetweenTasksChangesNothing) {
    TapOn(*built.backButton);
    auto answer = Ask(Choice(2, 3));
    EXPECT_FALSE(answer.IsCompleted()) << "a tap before the first task cancels nothing later";
    TapOn(OptionWith(true));
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    // The task is already finished, so this tap must neither change its result nor carry over to
    // the next one.
    TapOn(*built.backButton);
    EXPECT_TRUE(answer.IsCompletedSuccessfully());
    auto next = Ask(Choice(2, 4));
    EXPECT_FALSE(next.IsCompleted());
    TapOn(*built.backButton);
    // Shows that the button does cancel while a task is open, which gives the two harmless taps
    // above their meaning.
    EXPECT_TRUE(next.IsCanceled());
}

TEST_F(TaskPanelTest, WithALeaveHandlerTheBackButtonLeavesInsteadOfCancelling) {
    int leaves = 0;
    // Setting this handler replaces the cancelling seen in the previous test.
    built.panel->backButtonLeaves = [&] { ++leaves; };
    auto answer = Ask(Choice(2, 3));
    TapOn(*built.backButton);
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(answer.IsCompleted()) << "the screen abandons the task on its way out, not the button";
}

// Whatever the panel does for the stage can be abandoned: the stage's wait ends as
// cancelled at once, with the explanation closed.
enum class Phase { Answering, RightAnswerShown, Shake, Pause, Explanation };
class TaskPanelAbandonTest : public TaskPanelTest, public ::testing::WithParamInterface<Phase> {};

TEST_P(TaskPanelAbandonTest, AbandoningEndsTheStagesWaitAsCancelled) {
    auto answer = Ask(Choice(7, 8));
    // Starts as a completed task only to have a value; every phase but Answering replaces it with
    // the real feedback.
    Engine::Task<void> feedback = Engine::CompletedTask();
    bool waitsForAnswer = GetParam() == Phase::Answering;
    if (!waitsForAnswer) {
        const bool right = GetParam() == Phase::RightAnswerShown;
        TapOn(OptionWith(right));
        feedback = right ? built.panel->OnCorrectAnswerEntered() : built.panel->OnWrongAnswerEntered();
        // After a wrong answer the shake lasts 1 second and the pause 1.5, so the explanation
        // opens at about 2.5. Hence 0.3 falls in the shake, 1.5 in the pause and 8.0 well inside
        // the explanation. The right answer's feedback is also still running at 0.3.
        app.RunFor(GetParam() == Phase::Pause ? 1.5 : GetParam() == Phase::Explanation ? 8.0 : 0.3);
        // Confirms that the wait above really landed in the intended phase; a change in the
        // panel's timing shows up here first.
        ASSERT_EQ(Shown(*built.errorModal), GetParam() == Phase::Explanation);
        ASSERT_FALSE(feedback.IsCompleted());
    }
    EXPECT_TRUE(built.panel->Abandon());
    // Abandoned at 0.3, the shake has some 0.7 seconds left, which this longer wait covers. The
    // other phases need only a few frames.
    app.RunFor(GetParam() == Phase::Shake ? 1.0 : 0.1);
    if (waitsForAnswer) {
        EXPECT_TRUE(answer.IsCanceled());
    } else {
        EXPECT_TRUE(feedback.IsCanceled());
    }
    EXPECT_FALSE(Shown(*built.errorModal));
    EXPECT_FALSE(built.panel->Abandon()) << "nothing is left to abandon";
}

INSTANTIATE_TEST_SUITE_P(Phases, TaskPanelAbandonTest,
                         ::testing::Values(Phase::Answering, Phase::RightAnswerShown, Phase::Shake, Phase::Pause,
                                           Phase::Explanation),
                         [](const ::testing::TestParamInfo<Phase>& info) {
                             // Turns the phase into the readable end of the test's name. The
                             // return after the switch serves values outside the enumeration, so
                             // that every path returns a string.
                             switch (info.param) {
                             case Phase::Answering:
                                 return std::string("Answering");
                             case Phase::RightAnswerShown:
                                 return std::string("RightAnswerShown");
                             case Phase::Shake:
                                 return std::string("Shake");
                             case Phase::Pause:
                                 return std::string("Pause");
                             case Phase::Explanation:
                                 return std::string("Explanation");
                             }
                             return std::string();
                         });

TEST_F(TaskPanelTest, TheShowFunctionRunsOnceTheTaskIsInPlaceAndBeforeTheLineIsWritten) {
    int calls = 0;
    // A value the line never has, so a show function that did not run can be told from one that
    // saw an empty line.
    std::string lineWhenShown = "unset";
    auto answer = built.panel->ResolveTask(Choice(7, 8), [&]() -> Engine::Task<void> {
        ++calls;
        lineWhenShown = built.choiceInput->display->Line();
        co_return;
    });
    app.RunFor(1.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lineWhenShown, "");
}

TEST_F(TaskPanelTest, AWrongAnswerShakesForASecondThenPausesThenOpensTheExplanation) {
    auto answer = Ask(Choice(7, 8));
    TapOn(OptionWith(false));
    auto& line = built.choiceInput->display->display->GetTransform();
    // Taken before the feedback starts, as every later offset is measured from it.
    const Engine::Vector3 rest = line.LocalPosition();
    auto wrong = built.panel->OnWrongAnswerEntered();
    float furthest = 0;
    double elapsed = 0;
    // Half a frame of tolerance absorbs the rounding of the repeated sums: the loop runs exactly
    // 60 frames, the last one at about 0.983.
    for (; elapsed < 1.0 - Frame / 2; elapsed += Frame) {
        app.RunFrame();
        furthest = std::max(furthest, std::fabs(line.LocalPosition().x - rest.x));
        EXPECT_FLOAT_EQ(line.LocalPosition().y, rest.y) << "the shake is horizontal";
    }
    EXPECT_GT(furthest, 1.0f);
    // The small margin is for float rounding only; the shake must stay within its strength.
    EXPECT_LE(furthest, ProblemsDisplay::ShakeStrength + 0.01f);
    app.RunFrames(2);
    EXPECT_EQ(line.LocalPosition().x, rest.x) << "back in place once the shake is over";
    EXPECT_FALSE(Shown(*built.errorModal));
    // Together with the 60 and 2 frames above, this reaches about frame 148, just short of the 150
    // that make 2.5 seconds. The next 4 frames pass that point, so the opening is pinned down to a
    // narrow window.
    app.RunFor(1.5 - 4 * Frame);
    EXPECT_FALSE(Shown(*built.errorModal)) << "nothing during the pause";
    app.RunFor(4 * Frame);
    EXPECT_TRUE(Shown(*built.errorModal));
    EXPECT_FALSE(wrong.IsCompleted());
    app.RunFor(5.0);
    TapOn(*built.errorModal->proceedButton);
    app.RunFor(1.0);
    EXPECT_TRUE(wrong.IsCompletedSuccessfully()) << "done once the explanation has closed";
    EXPECT_FALSE(Shown(*built.errorModal));
}

TEST_F(TaskPanelTest, APanelShownJustBeforeTheAskTakesItOnEitherInputMethod) {
    // The level scene keeps the panel hidden between actions and shows it as an action starts.
    for (InputType input : {InputType::Input, InputType::Choice, InputType::Input}) {
        // Hidden for one frame, then shown and asked with no frame in between: the panel has to
        // take a task at once after being activated. The sequence of types also covers the change
        // from keypad to choice and back.
        built.root->SetActive(false);
        app.RunFrame();
        built.root->SetActive(true);
        auto answer = built.panel->ResolveTask({6, 7, input}, nullptr);
        app.RunFor(1.5);
        if (input == InputType::Input)
            Type(*built.keyboardInput, "42E");
        else
            TapOn(OptionWith(true));
        ASSERT_TRUE(answer.IsCompletedSuccessfully());
        EXPECT_TRUE(answer.Result());
    }
}

TEST_F(TaskPanelTest, FixingBeforeAnyTaskIsAnError) {
    auto fix = built.panel->FixWrongAnswer();
    // The error arrives in the returned task and is not thrown at the caller.
    EXPECT_TRUE(fix.IsFaulted());
}

TEST_F(TaskPanelTest, TheProgressBarShowsSixStepsOnlyForSixTasks) {
    // Six comes again at the end to check the way back from eight steps; 7 shows that any other
    // count tried here uses the eight-step bar.
    for (auto [count, six] : {std::pair{6, true}, std::pair{8, false}, std::pair{7, false}, std::pair{6, true}}) {
        built.progressBar->SetupFor(count);
        app.RunFrame();
        EXPECT_EQ(Shown(*built.progressBar->sixStepsState), six) << count;
        EXPECT_EQ(Shown(*built.progressBar->eightStepsState), !six) << count;
    }
}

TEST_F(TaskPanelTest, LosingALifeHidesOnlyItsOwnIndicator) {
    app.RunFor(1.0); // the start-up show animations are over
    ASSERT_EQ(built.lifeIndicators.size(), 3u);
    std::vector<int> hides(3, 0);
    std::vector<int> shows(3, 0);
    std::vector<Engine::Disposable> keep;
    for (std::size_t i = 0; i < 3; ++i) {
        // Subscribed after the start-up second, so the show animations played then are not
        // counted.
        keep.push_back(built.lifeIndicators[i]->hideAnimationTimeline->AddPlayedListener(
            [&hides, i](Engine::TimelinePlayer&) { ++hides[i]; }));
        keep.push_back(built.lifeIndicators[i]->showAnimationTimeline->AddPlayedListener(
            [&shows, i](Engine::TimelinePlayer&) { ++shows[i]; }));
        EXPECT_TRUE(built.lifeIndicators[i]->IsVisible()->Value());
    }
    lives->SetValue(2);
    app.RunFor(1.0);
    // Going from 3 lives to 2 plays the hide animation of index 2 alone; the other two neither
    // hide nor show again.
    EXPECT_EQ(hides, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(shows, (std::vector<int>{0, 0, 0}));
    EXPECT_FALSE(built.lifeIndicators[2]->IsVisible()->Value());
    for (auto& subscription : keep)
        subscription.Dispose();
}

} // namespace
