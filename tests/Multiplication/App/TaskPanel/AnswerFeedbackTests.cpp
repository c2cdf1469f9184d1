// A right answer is rewarded at once: the control that answered turns green for a moment
// and stars burst from it, and the task line shows the solved task before the next one.
#include "Engine/UI/Image.h"
#include "Multiplication/App/TaskPanel/AnswerFeedback.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/SparkleBurst.h"
#include "Multiplication/UI/StretchedPicture.h"
#include "TaskPanelTestSupport.h"

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;

namespace {

// The cases start the reward themselves by calling OnCorrectAnswerEntered or OnWrongAnswerEntered
// once the answer is in, then read the feedback object the panel holds. The task returned by the
// ask and the one returned by the reward are separate: the first ends with the tap, the second
// only when the next task may come.
class AnswerFeedbackTest : public TaskPanelFixture {
  protected:
    AnswerFeedback& Feedback() { return *built.panel->answerFeedback; }
    Engine::Image& Highlight() { return *Feedback().highlight; }
    // Measured between centres on the canvas, so two objects of different size still count as
    // being in the same place.
    [[nodiscard]] float Distance(const Engine::SceneObject& a, const Engine::SceneObject& b) const {
        return (a.GetComponent<Engine::RectTransform>()->CanvasCenter() -
                b.GetComponent<Engine::RectTransform>()->CanvasCenter())
            .Magnitude();
    }
};

TEST_F(AnswerFeedbackTest, TheRightOptionTurnsGreenWithItsNumberAndTheSolvedTaskStaysAMoment) {
    auto answer = Ask(Choice(7, 8));
    OptionButton& right = OptionWith(true);
    TapOn(right);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    auto rewarded = built.panel->OnCorrectAnswerEntered();
    EXPECT_EQ(built.choiceInput->display->Line(), "7 \u00D7 8 = 56") << "the result takes the question mark's place";
    EXPECT_FALSE(rewarded.IsCompleted()) << "the next task waits while the solved one is seen";

    ASSERT_TRUE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_LT(Distance(Highlight().GetSceneObject(), right.GetSceneObject()), 1.0f) << "over the tapped option";
    EXPECT_EQ(Feedback().highlightLabel->GetText(), "56");
    EXPECT_TRUE(Feedback().sparkles->IsPlaying());
    const auto green = Hollowpine::Multiplication::UI::Palette::Game()["go"];
    EXPECT_EQ(Highlight().sprite->tint, green);

    app.RunFor(0.2);
    EXPECT_TRUE(Highlight().GetSceneObject().ActiveInHierarchy());
    // 0.2 s have already run, so this stops two frames short of CorrectAnswerShownSeconds. The
    // three frames after it cross the limit by one, which pins the end of the reward from both
    // sides.
    app.RunFor(TaskPanel::CorrectAnswerShownSeconds - 0.2 - 2 * Frame);
    EXPECT_FALSE(rewarded.IsCompleted());
    EXPECT_EQ(built.choiceInput->display->Line(), "7 \u00D7 8 = 56");
    app.RunFor(3 * Frame);
    EXPECT_TRUE(rewarded.IsCompletedSuccessfully());
    EXPECT_FALSE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(Feedback().sparkles->IsPlaying());
}

TEST_F(AnswerFeedbackTest, OnTheKeypadTheEnterKeyIsTheOneRewarded) {
    auto answer = Ask(Typed(6, 7));
    // Enter comes last, after the digits 4 and 2, so it is the control that gave the answer and
    // the highlight must lie over it, not over a digit.
    Type(*built.keyboardInput, "42E");
    ASSERT_TRUE(answer.IsCompletedSuccessfully() && answer.Result());
    auto rewarded = built.panel->OnCorrectAnswerEntered();
    ASSERT_TRUE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_LT(Distance(Highlight().GetSceneObject(), built.keyboardInput->enterButton->GetSceneObject()), 1.0f);
}

TEST_F(AnswerFeedbackTest, AWrongAnswerIsNotRewarded) {
    auto answer = Ask(Choice(7, 8));
    TapOn(OptionWith(false));
    auto wrong = built.panel->OnWrongAnswerEntered();
    // Half a second is run first, so a reward that started late would be caught too.
    app.RunFor(0.5);
    EXPECT_FALSE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(Feedback().IsPlaying());
}

} // namespace
