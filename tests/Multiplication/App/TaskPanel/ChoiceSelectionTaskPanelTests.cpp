/*
 * Plays the choice panel with injected taps and stepped frames, then checks the pending answer,
 * the buttons' locks, their pictures and the written line. After Ask the buttons already take
 * taps, while a direct ResolveTask leaves the writing of the line for the test to step through. A
 * wrong tap ends the first answer, and FixWrongAnswer opens a second one on the same four buttons,
 * so greyed options carry over until the next task clears them.
 */
#include "Engine/UI/Image.h"
#include "TaskPanelTestSupport.h"

#include <algorithm>

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;
using Hollowpine::Multiplication::App::Player::GameNumbersFormat;
using Hollowpine::Multiplication::App::Player::GameState;

namespace {

class ChoicePanelTest : public TaskPanelFixture {
  protected:
    // Being locked and being greyed are separate states: after a right answer this count is 0
    // although no option is greyed.
    [[nodiscard]] int InteractableCount() const {
        return static_cast<int>(std::count_if(built.optionButtons.begin(), built.optionButtons.end(),
                                              [](OptionButton* option) { return option->button->IsInteractable(); }));
    }
    // Tells greyed by which sprite is shown, not by the lock. It is static so that it can be
    // handed to count_if directly.
    static bool Greyed(const OptionButton* option) { return option->buttomImage->sprite == option->nonActiveSprite; }
};

TEST_F(ChoicePanelTest, OffersFourDistinctNumbersOneOfThemTheProduct) {
    auto answer = Ask(Choice(7, 8));
    std::vector<int> values;
    for (auto* option : built.optionButtons) {
        values.push_back(option->Value());
        EXPECT_EQ(option->label->GetText(), std::to_string(option->Value())) << "the label shows the number";
    }
    EXPECT_EQ(std::count(values.begin(), values.end(), 56), 1);
    // std::unique drops only neighbouring duplicates, so without the sort a row such as 56, 54, 56
    // would pass as distinct.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(std::unique(values.begin(), values.end()), values.end());
    EXPECT_EQ(InteractableCount(), 4);
}

TEST_F(ChoicePanelTest, TappingTheProductAnswersRightAndLocksEveryButtonWithTheNormalPicture) {
    auto answer = Ask(Choice(7, 8));
    TapOn(OptionWith(true));
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_TRUE(answer.Result());
    EXPECT_EQ(InteractableCount(), 0);
    for (auto* option : built.optionButtons)
        EXPECT_FALSE(Greyed(option));
    EXPECT_EQ(built.choiceInput->display->Line(), "7 \u00D7 8 = ?") << "the chosen number is not written into the line";
}

TEST_F(ChoicePanelTest, AWrongTapGreysThatOptionAndTheFixAttemptOffersOnlyTheOthers) {
    auto answer = Ask(Choice(7, 8));
    // The reference stays good through the fix attempt, because the same button objects are used
    // again and no new set is dealt.
    OptionButton& wrong = OptionWith(false);
    TapOn(wrong);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());
    EXPECT_TRUE(Greyed(&wrong));
    EXPECT_EQ(InteractableCount(), 0);

    auto fix = built.panel->FixWrongAnswer();
    // The fix attempt needs a frame before its buttons open. Three of the four then do, as the
    // wrong one stays locked.
    app.RunFrame();
    EXPECT_EQ(InteractableCount(), 3);
    EXPECT_FALSE(wrong.button->IsInteractable());
    TapOn(wrong);
    EXPECT_FALSE(fix.IsCompleted()) << "a greyed option cannot be tapped";
    TapOn(OptionWith(true));
    ASSERT_TRUE(fix.IsCompletedSuccessfully());
    EXPECT_TRUE(fix.Result());
}

TEST_F(ChoicePanelTest, TwoWrongTapsGreyTwoOptionsAndTheNextTaskClearsThem) {
    auto answer = Ask(Choice(6, 9));
    std::vector<OptionButton*> wrongs;
    // 6 x 9 is 54, and the four numbers differ, so this gathers three wrong options in button
    // order, enough for the two taps below.
    for (auto* option : built.optionButtons)
        if (option->Value() != 54) wrongs.push_back(option);
    TapOn(*wrongs[0]);
    auto fix = built.panel->FixWrongAnswer();
    app.RunFrame();
    TapOn(*wrongs[1]);
    ASSERT_TRUE(fix.IsCompleted());
    // The first grey has to outlast the fix attempt for the count to reach 2.
    EXPECT_EQ(std::count_if(built.optionButtons.begin(), built.optionButtons.end(), Greyed), 2);

    auto next = Ask(Choice(3, 4));
    for (auto* option : built.optionButtons)
        EXPECT_FALSE(Greyed(option));
    EXPECT_EQ(InteractableCount(), 4);
}

TEST_F(ChoicePanelTest, TheLineIsWrittenOutAtATenthOfASecondPerCharacterBeforeTapsCount) {
    // ResolveTask is called directly, not through Ask, so that the writing can be watched from its
    // first character.
    auto answer = built.panel->ResolveTask(Choice(7, 8), nullptr);
    app.RunFrames(3); // the panel's two yields, then the first character
    EXPECT_EQ(built.choiceInput->display->Line(), "7");
    // The count is of characters, not bytes: the multiplication sign takes two bytes in UTF-8, so
    // full.size() would give 10.
    const std::string full = "7 \u00D7 8 = ?"; // 9 characters
    double elapsed = 0;
    // The 2 s cap turns a line that stays unfinished into a failed check below instead of an
    // endless loop.
    while (built.choiceInput->display->Line() != full && elapsed < 2) {
        app.RunFrame();
        elapsed += Frame;
    }
    // Nine characters have eight gaps of 0.1 s between them, which gives 0.8 s. Two frames of
    // slack absorb the rounding to whole frames.
    EXPECT_NEAR(elapsed, 0.8, 2 * Frame) << "the ninth character comes 0.8 s after the first";
    // Taps while the line is still being written (and before the last wait ends) do nothing.
    TapOn(OptionWith(true));
    EXPECT_FALSE(answer.IsCompleted());
    // One more character's wait follows the last character, and the buttons open after it.
    app.RunFor(0.1);
    EXPECT_EQ(InteractableCount(), 4);
    TapOn(OptionWith(true));
    EXPECT_TRUE(answer.IsCompletedSuccessfully());
}

TEST_F(ChoicePanelTest, TwoTapsInOneFrameCountOnlyTheFirst) {
    auto answer = Ask(Choice(7, 8));
    OptionButton& right = OptionWith(true);
    OptionButton& wrong = OptionWith(false);
    // InjectTapOn only queues a tap, so both land in the single RunFrame below, in this order.
    InjectTapOn(right);
    InjectTapOn(wrong);
    app.RunFrame();
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_TRUE(answer.Result());
    EXPECT_FALSE(Greyed(&wrong)) << "the second tap reached nothing";
}

TEST_F(ChoicePanelTest, ATapAfterTheBackButtonCancelledTheAskChangesNothing) {
    auto answer = Ask(Choice(7, 8));
    OptionButton& wrong = OptionWith(false);
    // The back button is queued first, so the ask is already cancelled when the wrong option's tap
    // is handled in the same frame.
    InjectTapOn(*built.backButton);
    InjectTapOn(wrong);
    app.RunFrame();
    EXPECT_TRUE(answer.IsCanceled());
    // A cancelled ask locks the buttons but marks no option, so a late tap leaves no trace of a
    // wrong answer.
    EXPECT_FALSE(Greyed(&wrong));
    EXPECT_EQ(InteractableCount(), 0);
}

TEST_F(ChoicePanelTest, TheEastArabicLineEndsWithTheArabicQuestionMark) {
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    auto answer = Ask(Choice(7, 8));
    const std::string line = built.choiceInput->display->Line();
    const std::string mark = "\u061F";
    // size() is unsigned, so for a line shorter than the mark the subtraction below would wrap
    // round and substr would throw.
    ASSERT_GE(line.size(), mark.size());
    EXPECT_EQ(line.substr(line.size() - mark.size()), mark);
    // Each sign stands between zero-width non-joiners, and the string still holds the plain digits
    // 7 and 8 in this format.
    EXPECT_EQ(line, "7 \u200C\u00D7\u200C 8 \u200C=\u200C \u061F");
}

} // namespace
