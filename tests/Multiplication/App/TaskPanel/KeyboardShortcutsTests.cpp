// A desktop keyboard answers through the same buttons as a finger: digits on the keypad,
// Backspace and Enter; on the choice panel the digits type an option's number. Only while
// the buttons can be tapped.
#include "TaskPanelTestSupport.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"

#include <array>
#include <vector>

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

// Keys as a script: digits are typed, E is Enter, B is Backspace, 1..4 after F are F1..F4.
struct TypingCase {
    const char* name;
    std::array<int, 4> options;
    const char* keys;
    int chosen; // the number chosen, or -1 when the panel still waits
};

class ChoiceTyping : public KeyboardShortcutsTest, public ::testing::WithParamInterface<TypingCase> {
  protected:
    // Asks 1 x 1 with the case's four numbers on the options.
    Engine::Task<bool> AskWithOptions(const std::array<int, 4>& numbers) {
        auto answer = Ask(Choice(1, 1));
        for (std::size_t i = 0; i < numbers.size(); ++i)
            built.optionButtons[i]->SetValue(numbers[i]);
        return answer;
    }
    void Play(const std::string& keys) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const char key = keys[i];
            if (key == 'E')
                Press(Engine::Key::Enter);
            else if (key == 'B')
                Press(Engine::Key::Backspace);
            else if (key == 'F')
                Press(static_cast<Engine::Key>(static_cast<int>(Engine::Key::F1) + (keys[++i] - '1')));
            else if (static_cast<unsigned char>(key) >= 0x80)
                Press(keys.substr(i++, 2)); // a two-byte letter of UTF-8
            else
                Press(std::string(1, key));
        }
    }
    int Chosen() const {
        for (auto* option : built.optionButtons)
            if (option->GetSceneObject().ActiveInHierarchy() && !option->WaitingForUserInput() &&
                built.choiceInput->AnsweringControl() == &option->GetSceneObject())
                return option->Value();
        return -1;
    }
};

TEST_P(ChoiceTyping, DigitsTypeTheNumberOfAnOption) {
    auto answer = AskWithOptions(GetParam().options);
    Play(GetParam().keys);
    if (GetParam().chosen < 0) {
        EXPECT_FALSE(answer.IsCompleted()) << "nothing is chosen yet";
        return;
    }
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_EQ(answer.Result(), GetParam().chosen == 1);
    EXPECT_EQ(Chosen(), GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ChoiceTyping,
    ::testing::Values(
        // "1" for 1 x 1 begins 1, 11 and 12: it waits for Enter or the next digit.
        TypingCase{"OneWaitsWhileOthersBeginWithIt", {11, 1, 12, 21}, "1", -1},
        TypingCase{"OneAndEnterChooseOne", {11, 1, 12, 21}, "1E", 1},
        TypingCase{"OneOneChoosesElevenAtOnce", {11, 1, 12, 21}, "11", 11},
        TypingCase{"TwoOneChoosesTwentyOne", {11, 1, 12, 21}, "21", 21},
        TypingCase{"ADigitBeginningOneOptionAloneChoosesIt", {3, 6, 9, 12}, "9", 9},
        TypingCase{"ADigitNoOptionGoesOnWithIsNotTaken", {11, 1, 12, 21}, "13E", 1},
        TypingCase{"ADigitThatGoesNowhereStartsANewNumber", {15, 14, 16, 21}, "121", 21},
        TypingCase{"EnterWithoutAWholeNumberChoosesNothing", {11, 14, 12, 21}, "1E", -1},
        TypingCase{"BackspaceClearsWhatWasTyped", {11, 1, 12, 21}, "1BE", -1},
        TypingCase{"AfterBackspaceANewNumberIsTyped", {11, 1, 12, 21}, "2B11", 11},
        TypingCase{"DigitsOfNoOptionAtAllDoNothing", {11, 1, 12, 21}, "50E", -1},
        TypingCase{"FunctionKeysChooseByPlace", {11, 1, 12, 21}, "F2", 1},
        // The digits of an Arabic keyboard: ٢١ is 21.
        TypingCase{"ArabicIndicDigitsTypeTheNumberToo", {11, 1, 12, 21}, "\u0662\u0661", 21},
        TypingCase{"TheFourthFunctionKeyChoosesTheLastOption", {11, 1, 12, 21}, "F4", 21}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoiceTyping, TheOptionsBeginningWithTheTypedDigitsLightUpUntilTheAskIsOver) {
    auto answer = AskWithOptions({11, 1, 12, 21});
    Press("1");
    std::vector<bool> lit;
    for (auto* option : built.optionButtons)
        lit.push_back(option->MatchesTyped());
    EXPECT_EQ(lit, (std::vector<bool>{true, true, true, false}));
    EXPECT_NE(built.optionButtons[0]->buttomImage->sprite, built.optionButtons[0]->activeSprite) << "shown";
    EXPECT_EQ(built.optionButtons[3]->buttomImage->sprite, built.optionButtons[3]->activeSprite);

    // A finger ends the ask: the light goes out with it.
    built.optionButtons[1]->button->Press();
    app.RunFrame();
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    for (auto* option : built.optionButtons)
        EXPECT_FALSE(option->MatchesTyped());
    EXPECT_EQ(built.optionButtons[0]->buttomImage->sprite, built.optionButtons[0]->activeSprite);
}

TEST_F(ChoiceTyping, AGreyedOptionIsNeitherChosenNorCountedInTheFixAttempt) {
    auto answer = AskWithOptions({11, 1, 12, 21});
    Press("11");
    ASSERT_TRUE(answer.IsCompletedSuccessfully());
    EXPECT_FALSE(answer.Result());

    auto fix = built.panel->FixWrongAnswer();
    app.RunFrame();
    Press("11");
    EXPECT_FALSE(fix.IsCompleted()) << "11 is greyed";
    Press(Engine::Key::Backspace);
    Press("1");
    EXPECT_FALSE(fix.IsCompleted()) << "1 and 12 are left";
    Press("2");
    ASSERT_TRUE(fix.IsCompletedSuccessfully());
    EXPECT_FALSE(fix.Result());
    EXPECT_TRUE(built.optionButtons[2]->WrongAnswerSelected());

    auto last = built.panel->FixWrongAnswer();
    app.RunFrame();
    Press("1");
    ASSERT_TRUE(last.IsCompletedSuccessfully()) << "with 11 and 12 greyed, 1 stands alone";
    EXPECT_TRUE(last.Result());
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

// Something over the panel (the pause, a dialog) takes the keys from it as it takes the
// taps: the right answer typed then reaches nothing, on either panel.
TEST_F(KeyboardShortcutsTest, KeysDoNothingWhileSomethingCoversThePanel) {
    auto& cover = Engine::Ui::CreateCanvas("Cover");
    cover.GetComponent<Engine::Canvas>()->sortingOrder = 10;
    auto& veil = Engine::Ui::CreateImage(cover, "Veil", {0, 0}, {1920, 1080}, Engine::Color::Clear());
    veil.raycastTarget = true;
    for (const auto& problem : {Choice(3, 3), Typed(3, 3)}) {
        cover.SetActive(true);
        auto answer = Ask(problem);
        Press("9");
        Press(Engine::Key::Enter);
        EXPECT_FALSE(answer.IsCompleted()) << "answered under the cover";
        cover.SetActive(false);
        app.RunFrame();
        Press("9");
        // A distractor such as 92 begins with the same digit: then the choice waits for Enter.
        if (!answer.IsCompleted()) Press(Engine::Key::Enter);
        ASSERT_TRUE(answer.IsCompletedSuccessfully()) << "the keys stayed dead once the cover went";
        EXPECT_TRUE(answer.Result());
        app.RunFor(3.0);
    }
}

} // namespace
