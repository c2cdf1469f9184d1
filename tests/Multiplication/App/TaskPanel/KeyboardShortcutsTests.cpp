// A desktop keyboard answers through the same buttons as a finger: digits on the keypad,
// Backspace and Enter; 1 to 4 on the choice panel. Only while the buttons can be tapped.
#include "TaskPanelTestSupport.h"

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;

namespace {

class KeyboardShortcutsTest : public TaskPanelFixture {
  protected:
    // Typed characters go in as text, and a whole string arrives in one frame. Keys without a
    // character use the other overload.
    void Press(const std::string& typed) {
        Engine::Input::InjectText(typed);
        app.RunFrame();
    }
    void Press(Engine::Key key) {
        Engine::Input::InjectKey(key);
        app.RunFrame();
    }
};

TEST_F(KeyboardShortcutsTest, DigitKeysTypeOnTheKeypadBackspaceDeletesAndEnterAnswers) {
    auto answer = Ask(Typed(6, 7));
    Press("4");
    Press("3");
    EXPECT_EQ(built.keyboardInput->display->Line(), "6 \u00D7 7 = 43");
    // Backspace turns 43 into 4, and the 2 then makes 42, the product.
    Press(Engine::Key::Backspace);
    Press("2");
    EXPECT_EQ(built.keyboardInput->Answer(), 42);
    Press(Engine::Key::Enter);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_TRUE(answer.Result());
}

TEST_F(KeyboardShortcutsTest, TheNewKeypadTakesTheKeysWhenItIsTheOneShown) {
    // The setting is changed before the ask, so the task opens on the new keypad.
    useNewKeyboard->SetValue(true);
    auto answer = Ask(Typed(3, 4));
    // Both digits come in the same frame and both must count, in order, to make 12.
    Press("12");
    Press(Engine::Key::Enter);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_TRUE(answer.Result());
    EXPECT_FALSE(built.keyboardInput->Answer()) << "the hidden keypad heard nothing";
}

TEST_F(KeyboardShortcutsTest, TheDigitOfAnOptionChoosesItOnTheChoicePanel) {
    auto answer = Ask(Choice(7, 8));
    // The place of the product is looked up, not assumed. Keys count from 1 and the vector from 0,
    // hence i + 1.
    int right = 0;
    for (int i = 0; i < 4; ++i)
        if (built.optionButtons[static_cast<std::size_t>(i)]->Value() == 56) right = i + 1;
    // Takes the first option as the wrong one unless it holds the product, and the second in that
    // case.
    const int wrong = right == 1 ? 2 : 1;
    Press(std::to_string(wrong));
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());
    EXPECT_TRUE(built.optionButtons[static_cast<std::size_t>(wrong - 1)]->WrongAnswerSelected());

    auto fix = built.panel->FixWrongAnswer();
    app.RunFrame();
    Press(std::to_string(wrong));
    EXPECT_FALSE(fix.IsCompleted()) << "a greyed option cannot be chosen by its key either";
    // 5 and 0 lie just outside the keys 1 to 4. Neither may pick an option or end the attempt.
    Press("5");
    Press("0");
    EXPECT_FALSE(fix.IsCompleted()) << "there is no fifth option";
    Press(std::to_string(right));
    ASSERT_TRUE(fix.IsCompletedSuccessfully());
    EXPECT_TRUE(fix.Result());
}

TEST_F(KeyboardShortcutsTest, KeysWhileTheLineIsStillWrittenDoNothing) {
    auto answer = built.panel->ResolveTask(Typed(2, 5), nullptr);
    app.RunFor(0.3);
    // These keys spell the right answer to 2 x 5, so had they been heard, the ask would already be
    // complete.
    Press("1");
    Press("0");
    Press(Engine::Key::Enter);
    EXPECT_FALSE(answer.IsCompleted());
    // The early digits are dropped, not stored for later, so the number starts empty once the
    // keypad opens.
    EXPECT_FALSE(built.keyboardInput->Answer());
    // The same keys are pressed again after the line is done, which leaves timing as the one
    // difference between the two tries.
    app.RunFor(2.0);
    Press("1");
    Press("0");
    Press(Engine::Key::Enter);
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_TRUE(answer.Result());
}

} // namespace
