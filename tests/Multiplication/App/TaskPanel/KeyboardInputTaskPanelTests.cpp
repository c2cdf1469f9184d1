/*
 * Types on the on-screen keypad and checks the number it builds, the line that shows it and which
 * keys stay enabled. In the key strings digits are themselves, D is Delete and E is Enter. Two
 * tables cover the building of a number without Enter and its judging with Enter, and the single
 * tests cover the moments around an ask: the writing of the line, the fix attempt, taps in the
 * answering frame, cancelling and the next task. Typed digits outlive the end of an ask and are
 * cleared when a fix attempt or a new task begins.
 */
#include "TaskPanelTestSupport.h"

#include <optional>

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;

namespace {

class KeypadTest : public TaskPanelFixture {
  protected:
    KeyboardInputTaskPanel& Keypad() { return *built.keyboardInput; }
    // Not the opposite of AnyDigitInteractable: with some keys on and some off this is false and
    // the other is true. Tests need the pair to show that the digits switch together.
    [[nodiscard]] bool AllDigitsInteractable(KeyboardInputTaskPanel& keypad) const {
        for (auto& key : keypad.digitButtons)
            if (!key->IsInteractable()) return false;
        return true;
    }
    [[nodiscard]] bool AnyDigitInteractable(KeyboardInputTaskPanel& keypad) const {
        for (auto& key : keypad.digitButtons)
            if (key->IsInteractable()) return true;
        return false;
    }
};

// One key sequence and the keypad's state after it, with Enter not yet pressed.
struct TypingCase {
    const char* name;
    const char* keys; // digits, D = delete
    // nullopt means nothing is typed, which the keypad keeps apart from a typed 0.
    std::optional<std::int32_t> answer;
    bool digitsEnabled;
    bool deleteEnabled;
};

class KeypadTypingTest : public KeypadTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(KeypadTypingTest, KeysBuildTheAnswerWithinThreeDigits) {
    const TypingCase& c = GetParam();
    // The task only supplies the line's left side here. The typed number need not be 144, since it
    // is not judged until Enter.
    auto answer = Ask(Typed(12, 12));
    Type(Keypad(), c.keys);
    EXPECT_EQ(Keypad().Answer(), c.answer);
    // Both helpers must match the same flag, so the digit keys are either all on or all off.
    EXPECT_EQ(AllDigitsInteractable(Keypad()), c.digitsEnabled);
    EXPECT_EQ(AnyDigitInteractable(Keypad()), c.digitsEnabled);
    EXPECT_EQ(Keypad().deleteButton->IsInteractable(), c.deleteEnabled);
    EXPECT_TRUE(Keypad().enterButton->IsInteractable());
    EXPECT_FALSE(answer.IsCompleted());
    // With nothing typed this is empty, and the line ends in the space after the equals sign.
    const std::string typed = c.answer ? std::to_string(*c.answer) : std::string();
    EXPECT_EQ(Keypad().display->Line(), "12 \u00D7 12 = " + typed);
}

// The third digit locks the digit keys and a delete opens them again: 120 with D becomes 12, and
// 144 with D is 14, which takes the 3 to make 143 and locks once more. A leading 0 is replaced, so
// 07 gives 7.
INSTANTIATE_TEST_SUITE_P(Sequences, KeypadTypingTest,
                         ::testing::Values(TypingCase{"Nothing", "", std::nullopt, true, false},
                                           TypingCase{"LeadingZeroDoesNotStay", "07", 7, true, true},
                                           TypingCase{"ThreeDigitsDisableTheDigitKeys", "123", 123, false, true},
                                           TypingCase{"AFourthDigitIsRefused", "9999", 999, false, true},
                                           TypingCase{"DeleteDropsTheLastDigit", "120D", 12, true, true},
                                           TypingCase{"DeletingTheOnlyDigitEmptiesTheAnswer", "5D", std::nullopt, true,
                                                      false},
                                           TypingCase{"DeleteOnNothingChangesNothing", "D", std::nullopt, true, false},
                                           TypingCase{"DigitsAfterADeleteOfThreeDigits", "144D3", 143, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A task, the keys typed before Enter, and whether the answer counts as right.
struct AcceptCase {
    const char* name;
    int a, b;
    const char* keys;
    bool correct;
};

class KeypadAcceptTest : public KeypadTest, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(KeypadAcceptTest, EnterAnswersWithTheTypedNumber) {
    const AcceptCase& c = GetParam();
    auto answer = Ask(Typed(c.a, c.b));
    // Enter is added to every case, so the empty key string means Enter alone, which is accepted
    // as a wrong answer and not refused.
    Type(Keypad(), std::string(c.keys) + "E");
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), c.correct);
    EXPECT_FALSE(AnyDigitInteractable(Keypad())) << "every key is disabled after an answer";
    EXPECT_FALSE(Keypad().enterButton->IsInteractable());
    EXPECT_FALSE(Keypad().deleteButton->IsInteractable());
}

// Both 0 and 00 answer 0 x 5 correctly, because a second zero does not lengthen the number.
INSTANTIATE_TEST_SUITE_P(Answers, KeypadAcceptTest,
                         ::testing::Values(AcceptCase{"Product", 6, 7, "42", true},
                                           AcceptCase{"WrongNumber", 6, 7, "43", false},
                                           AcceptCase{"NothingTypedIsWrong", 6, 7, "", false},
                                           AcceptCase{"ZeroForAZeroFact", 0, 5, "0", true},
                                           AcceptCase{"ZeroTypedTwiceStaysZero", 0, 5, "00", true},
                                           AcceptCase{"ThreeDigitProduct", 12, 12, "144", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeypadTest, TheLineShowsTheTaskWithNothingTypedThenTheDigits) {
    // Started without Ask, so that the locked keys can be seen before the line is complete.
    auto answer = built.panel->ResolveTask(Typed(6, 7), nullptr);
    app.RunFrames(2);
    EXPECT_FALSE(AnyDigitInteractable(Keypad())) << "no typing while the line is written out";
    // Long enough for the eight characters of the line to be written and the keys to open.
    app.RunFor(1.5);
    EXPECT_EQ(Keypad().display->Line(), "6 \u00D7 7 = ");
    EXPECT_TRUE(AllDigitsInteractable(Keypad()));
    EXPECT_FALSE(Keypad().deleteButton->IsInteractable()) << "nothing to delete yet";
    Type(Keypad(), "42");
    EXPECT_EQ(Keypad().display->Line(), "6 \u00D7 7 = 42");
}

TEST_F(KeypadTest, TheFixAttemptStartsEmptyWithEveryDigitKeyEnabled) {
    auto answer = Ask(Typed(6, 7));
    // Three digits lock the digit keys by length, and the answer locks every key as well. The fix
    // attempt has to lift both locks and empty the number.
    Type(Keypad(), "481E");
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_FALSE(answer.Result());
    auto fix = built.panel->FixWrongAnswer();
    app.RunFrame();
    EXPECT_EQ(Keypad().Answer(), std::nullopt);
    EXPECT_EQ(Keypad().display->Line(), "6 \u00D7 7 = ");
    EXPECT_TRUE(AllDigitsInteractable(Keypad()));
    Type(Keypad(), "42E");
    ASSERT_TRUE(fix.IsCompleted());
    EXPECT_TRUE(fix.Result());
}

TEST_F(KeypadTest, KeysTappedInTheFrameOfTheAnswerChangeNothing) {
    auto answer = Ask(Typed(6, 7));
    Type(Keypad(), "42");
    // The taps are queued together with Enter first, so the ask has ended by the time the other
    // two are handled in that frame.
    InjectTapOn(Key(Keypad(), "Enter"));
    InjectTapOn(Key(Keypad(), "7"));
    InjectTapOn(Key(Keypad(), "Delete"));
    app.RunFrame();
    ASSERT_TRUE(answer.IsCompleted());
    EXPECT_TRUE(answer.Result());
    // Answering leaves the number in place, so it can still be read and shown after the keys are
    // locked.
    EXPECT_EQ(Keypad().Answer(), 42);
    EXPECT_EQ(Keypad().display->Line(), "6 \u00D7 7 = 42");
}

TEST_F(KeypadTest, TheBackButtonCancelsTheAskAndLocksTheKeys) {
    auto answer = Ask(Typed(6, 7));
    Type(Keypad(), "4");
    TapOn(*built.backButton);
    EXPECT_TRUE(answer.IsCanceled());
    // With the keys still live this would make 42. The 4 typed before the cancel is kept.
    Type(Keypad(), "2");
    EXPECT_EQ(Keypad().Answer(), 4);
}

TEST_F(KeypadTest, ANewTaskClearsWhatWasTyped) {
    auto first = Ask(Typed(6, 7));
    Type(Keypad(), "4E");
    // The wrong answer is left without a fix attempt: a new task may follow directly and has to
    // drop the old 4 by itself.
    auto second = built.panel->ResolveTask(Typed(3, 3), nullptr);
    // Three frames are far fewer than the line needs, so this checks that the number is cleared at
    // the start and not when the keys open.
    app.RunFrames(3);
    EXPECT_EQ(Keypad().Answer(), std::nullopt);
    app.RunFor(1.5);
    EXPECT_EQ(Keypad().display->Line(), "3 \u00D7 3 = ");
}

} // namespace
