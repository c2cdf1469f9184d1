// A right answer is rewarded at once, beside the task's own timing: the control that
// answered turns green for a moment and stars burst from it.
#include "Engine/UI/Image.h"
#include "Multiplication/App/TaskPanel/AnswerFeedback.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/SparkleBurst.h"
#include "Multiplication/UI/StretchedPicture.h"
#include "TaskPanelTestSupport.h"

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;

namespace {

// Everything is read through built.panel on each call, so the accessors follow whatever panel the
// fixture has built and hold no pointer of their own.
class AnswerFeedbackTest : public TaskPanelFixture {
  protected:
    AnswerFeedback& Feedback() { return *built.panel->answerFeedback; }
    Engine::Image& Highlight() { return *Feedback().highlight; }
    // Canvas centres are compared, not local positions, so the two objects may hang under
    // different parents. Both need a RectTransform, because the component pointer is used
    // unchecked.
    [[nodiscard]] float Distance(const Engine::SceneObject& a, const Engine::SceneObject& b) const {
        return (a.GetComponent<Engine::RectTransform>()->CanvasCenter() -
                b.GetComponent<Engine::RectTransform>()->CanvasCenter())
            .Magnitude();
    }
};

TEST_F(AnswerFeedbackTest, TheRightOptionTurnsGreenWithItsNumberAndTheRewardTakesNoTimeOfTheTask) {
    auto answer = Ask(Choice(7, 8));
    OptionButton& right = OptionWith(true);
    TapOn(right);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    auto rewarded = built.panel->OnCorrectAnswerEntered();
    // No frame runs between the call and this check, so the reward has to return an already
    // completed task and play out on later frames.
    EXPECT_TRUE(rewarded.IsCompletedSuccessfully()) << "the stage goes on at once";

    ASSERT_TRUE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_LT(Distance(Highlight().GetSceneObject(), right.GetSceneObject()), 1.0f) << "over the tapped option";
    EXPECT_EQ(Feedback().highlightLabel->GetText(), "56");
    EXPECT_TRUE(Feedback().sparkles->IsPlaying());
    const auto green = Hollowpine::Multiplication::UI::Palette::Game()["go"];
    EXPECT_EQ(Highlight().sprite->tint, green);

    // The next task may come at once; the green copy covers the change of numbers and goes.
    auto next = built.panel->ResolveTask(Choice(3, 4), nullptr);
    // The two runs bracket the reward's length: still up 0.2 s into the next task, with both the
    // highlight and the stars over by 1.0 s.
    app.RunFor(0.2);
    EXPECT_TRUE(Highlight().GetSceneObject().ActiveInHierarchy());
    app.RunFor(0.8);
    EXPECT_FALSE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(Feedback().sparkles->IsPlaying());
}

TEST_F(AnswerFeedbackTest, OnTheKeypadTheEnterKeyIsTheOneRewarded) {
    auto answer = Ask(Typed(6, 7));
    // The E stands for the Enter key. Without it the ask would stay pending with 42 typed.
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
    // A right answer raises the highlight before any frame has run; the half second here also
    // gives a late start the chance to show.
    app.RunFor(0.5);
    EXPECT_FALSE(Highlight().GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(Feedback().IsPlaying());
}

} // namespace
