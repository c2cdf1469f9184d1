/*
 * Checks how a text script becomes a list of steps and how a bad one is refused. ParseScript turns
 * text into steps or into an error that names the line; LoadScript does the same for a file and
 * also refuses what it cannot read or what is too large. Steps keep their arguments byte for byte
 * for later use, while errors and Describe show script text with its control bytes escaped, in the
 * form that Printable gives.
 */
#include "Engine/Input/InputEvent.h"
#include "Game/Automation/AutomationScript.h"
#include "Game/Automation/PrintableText.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Hollowpine::Game::Automation;

namespace {

TEST(AutomationScriptTest, ReadsEveryCommandWithItsArgumentAndLine) {
    const auto script = ParseScript("# play the first task\n"
                                    "\n"
                                    "wait 1.5\n"
                                    "wait-frames 30\n"
                                    "timeout 20\n"
                                    "   tap LevelCanvas/Stages/Intro/ContinueButton   \n"
                                    "tap-label Let's go\n"
                                    "back\n"
                                    "answer correct\n"
                                    "answer wrong\n"
                                    "expect-scene Level1.2\n"
                                    "expect-text 0 \xC3\x97 2 = ?\n"
                                    "screenshot choice-panel\n"
                                    "quit 3\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 12u);
    const auto& s = script.steps;
    EXPECT_EQ(s[0].kind, StepKind::Wait);
    EXPECT_DOUBLE_EQ(s[0].number, 1.5);
    EXPECT_EQ(s[0].line, 3);
    EXPECT_EQ(s[1].kind, StepKind::WaitFrames);
    // Seconds, frame counts and exit statuses share one floating-point field, whole numbers
    // included.
    EXPECT_DOUBLE_EQ(s[1].number, 30);
    EXPECT_EQ(s[2].kind, StepKind::Timeout);
    EXPECT_EQ(s[3].kind, StepKind::Tap);
    EXPECT_EQ(s[3].argument, "LevelCanvas/Stages/Intro/ContinueButton");
    // The source is the line without its outer spaces, and Describe quotes it.
    EXPECT_EQ(s[3].source, "tap LevelCanvas/Stages/Intro/ContinueButton");
    EXPECT_EQ(s[4].argument, "Let's go"); // the rest of the line, spaces and all
    EXPECT_EQ(s[5].kind, StepKind::Back);
    EXPECT_TRUE(s[6].correct);
    EXPECT_FALSE(s[7].correct);
    EXPECT_EQ(s[8].argument, "Level1.2");
    EXPECT_EQ(s[9].argument, "0 \xC3\x97 2 = ?");
    EXPECT_EQ(s[10].kind, StepKind::Screenshot);
    EXPECT_EQ(s[11].kind, StepKind::Quit);
    EXPECT_DOUBLE_EQ(s[11].number, 3);
    EXPECT_EQ(Describe(s[3]), "line 6 (tap LevelCanvas/Stages/Intro/ContinueButton)");
}

// A carriage return left on the line would become part of the command, and "quit" would be
// unknown. A quit without a status is stored as 0, so it cannot be told from "quit 0" by its
// number.
TEST(AutomationScriptTest, QuitWithoutStatusMeansSuccessAndCrLfLinesAreRead) {
    const auto script = ParseScript("back\r\nquit\r\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(script.steps[1].number, 0);
    EXPECT_EQ(script.steps[1].source, "quit");
}

TEST(AutomationScriptTest, ReadsTheKeyboardSteps) {
    const auto script = ParseScript("key Enter\nkey F2\ntype 1980\ntype-answer wrong\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 4u);
    EXPECT_EQ(script.steps[0].kind, StepKind::Key);
    // The cast lets the step's key be compared with the engine's own key values.
    EXPECT_EQ(static_cast<Engine::Key>(script.steps[0].key), Engine::Key::Enter);
    EXPECT_EQ(static_cast<Engine::Key>(script.steps[1].key), Engine::Key::F2);
    EXPECT_EQ(script.steps[2].kind, StepKind::Type);
    // Digits to be typed stay text in the argument; they are not read as a number.
    EXPECT_EQ(script.steps[2].argument, "1980");
    EXPECT_EQ(script.steps[3].kind, StepKind::TypeAnswer);
    EXPECT_FALSE(script.steps[3].correct);
}

TEST(AutomationScriptTest, ReadsThePauseKeyAndTheWindowsNews) {
    const auto script = ParseScript("key Pause\nkey P\nwindow focus-lost\nwindow minimised\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 4u);
    EXPECT_EQ(static_cast<Engine::Key>(script.steps[0].key), Engine::Key::Pause);
    // P is a second name for the pause key: both spellings give the same key value.
    EXPECT_EQ(static_cast<Engine::Key>(script.steps[1].key), Engine::Key::Pause);
    EXPECT_EQ(script.steps[2].kind, StepKind::Window);
    EXPECT_EQ(script.steps[2].argument, "focus-lost");
    EXPECT_EQ(script.steps[3].argument, "minimised");
}

// The error is compared whole, so a change to a message's wording or to its list of allowed words
// must be made in this table too.
struct BadScript {
    const char* name;
    const char* text;
    const char* error;
};

class AutomationScriptRefusalTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(AutomationScriptRefusalTest, NamesTheLineAndTheProblem) {
    const auto script = ParseScript(GetParam().text);
    EXPECT_FALSE(script.Ok());
    EXPECT_EQ(script.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AutomationScriptRefusalTest,
    ::testing::Values(
        BadScript{"UnknownCommand", "wait 1\nclick Play\n", "line 2: unknown command 'click'"},
        BadScript{"TapWithoutPath", "tap\n", "line 1: tap needs an argument"},
        BadScript{"WaitNotANumber", "wait soon", "line 1: wait needs a number of seconds, not 'soon'"},
        BadScript{"NegativeWait", "wait -1", "line 1: wait needs a number of seconds, not '-1'"},
        BadScript{"FractionOfFrames", "wait-frames 2.5", "line 1: wait-frames needs a whole number, not '2.5'"},
        BadScript{"AnswerNeitherWay", "answer maybe", "line 1: answer needs 'correct' or 'wrong', not 'maybe'"},
        BadScript{"BackWithArgument", "\n\nback twice", "line 3: back takes no argument"},
        BadScript{"QuitStatusNotWhole", "quit x", "line 1: quit needs a whole number, not 'x'"},
        BadScript{"UnknownKey", "key Shift",
                  "line 1: key needs Enter, Space, Backspace, Escape, F1 to F4, F11, Pause or P, not 'Shift'"},
        BadScript{"UnknownWindowEvent", "window closed",
                  "line 1: window needs focus-lost, focus-gained, minimised or restored, not 'closed'"},
        BadScript{"TypeWithoutText", "type", "line 1: type needs an argument"},
        BadScript{"QuitStatusBeyondAByte", "quit 300", "line 1: quit needs an exit status from 0 to 255, not '300'"},
        BadScript{"QuitStatusJustBeyondAByte", "quit 256", "line 1: quit needs an exit status from 0 to 255, not '256'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomationScriptTest, MissingFileIsAnErrorNamingIt) {
    const auto script = LoadScript("/nonexistent/steps.txt");
    EXPECT_FALSE(script.Ok());
    // Only the path is looked for, so the rest of the message may change freely.
    EXPECT_NE(script.error.find("/nonexistent/steps.txt"), std::string::npos);
}

// True when a terminal shown the text would meet no control byte and no stray byte.
bool SafeOnATerminal(const std::string& text) { return Printable(text) == text; }

TEST(AutomationScriptTest, AFolderIsRefusedNotReadAsAnEmptyScript) {
    const auto folder = ::testing::TempDir() + "/automation-script-folder";
    std::filesystem::create_directories(folder);
    // Some platforms let a folder be opened as a file stream and fail only at the first read. The
    // text would then be empty, and an empty text looks like a script without steps, so the error
    // has to be explicit.
    const auto script = LoadScript(folder);
    EXPECT_FALSE(script.Ok());
    EXPECT_TRUE(script.steps.empty());
    EXPECT_EQ(script.error, "cannot read the automation script '" + folder + "': it is a folder, not a file");
}

// Relies on Linux's /proc. The file exists and is no folder, so the failure can be noticed only
// from the read itself.
TEST(AutomationScriptTest, AFileWhoseReadingFailsIsRefused) {
    // Opens, but reading its start fails (nothing is mapped at address 0).
    const auto script = LoadScript("/proc/self/mem");
    EXPECT_FALSE(script.Ok());
    EXPECT_EQ(script.error, "cannot read the automation script '/proc/self/mem': reading it failed");
}

TEST(AutomationScriptTest, AFileLargerThanAScriptIsRefused) {
    const auto path = ::testing::TempDir() + "/automation-script-large.txt";
    {
        // Binary mode keeps each line at 14 bytes on every platform. The inner block closes the
        // stream, so all of the text is on disk before LoadScript opens it.
        std::ofstream file(path, std::ios::binary);
        const std::string line = "wait-frames 1\n";
        // Stops at the first size above 1,048,576 bytes: 74,899 lines make 1,048,586 bytes, 10
        // over the limit. Each line is a valid step, so size is the only ground for refusal.
        for (std::size_t size = 0; size <= (1u << 20); size += line.size()) file << line;
    }
    const auto script = LoadScript(path);
    EXPECT_FALSE(script.Ok());
    EXPECT_NE(script.error.find("larger than 1 MiB"), std::string::npos) << script.error;
}

TEST(AutomationScriptTest, ControlBytesOfTheScriptAreEscapedInRefusals) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The literal in the fourth case is split because a hex escape takes in every hex digit after
    // it: unsplit, the 31 would join \x9B. Its bytes C2 9B are one control character in UTF-8, and
    // both are escaped. The last case quotes nothing from the script, so its message has nothing
    // to escape.
    const Case cases[] = {
        {"\x1b]0;owned\x07 x\n", "line 1: unknown command '\\x1b]0;owned\\x07'"},
        {"wait \x1b[2J\n", "line 1: wait needs a number of seconds, not '\\x1b[2J'"},
        {"wait-frames 1\x7f\n", "line 1: wait-frames needs a whole number, not '1\\x7f'"},
        {"answer \xC2\x9B" "31m\n", "line 1: answer needs 'correct' or 'wrong', not '\\xc2\\x9b31m'"},
        {"back \x08\x08\n", "line 1: back takes no argument"},
    };
    for (const auto& c : cases) {
        const auto script = ParseScript(c.text);
        EXPECT_EQ(script.error, c.error);
        EXPECT_TRUE(SafeOnATerminal(script.error)) << script.error;
    }
    // The path comes from outside as well, so it is escaped in LoadScript's message just as script
    // text is in ParseScript's.
    const auto missing = LoadScript("/nonexistent/\x1b[31mred.txt");
    EXPECT_NE(missing.error.find("/nonexistent/\\x1b[31mred.txt"), std::string::npos) << missing.error;
    EXPECT_TRUE(SafeOnATerminal(missing.error));
}

TEST(AutomationScriptTest, FailuresNameTheStepWithItsControlBytesEscaped) {
    const auto script = ParseScript("tap-label Go\x1b[2J\x1b[H now\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(script.steps[0].argument, "Go\x1b[2J\x1b[H now"); // the label is matched as written
    // Describe escapes a copy for display; the step itself keeps the raw bytes.
    EXPECT_EQ(Describe(script.steps[0]), "line 1 (tap-label Go\\x1b[2J\\x1b[H now)");
}

// The texts are std::string and not C strings because one of them holds a zero byte, where a C
// string would end.
struct PrintableCase {
    const char* name;
    std::string text;
    std::string shown;
    // gtest finds this function by its argument type and prints the case's name in place of its
    // raw bytes, which would otherwise reach the terminal.
    friend void PrintTo(const PrintableCase& c, std::ostream* out) { *out << c.name; }
};

class PrintableTextTest : public ::testing::TestWithParam<PrintableCase> {};

TEST_P(PrintableTextTest, EscapesWhatATerminalWouldObey) {
    const auto& c = GetParam();
    // This works because a backslash is left as it is, and so are the printed digits. It also
    // means that a text which spells out \x1b looks the same as an escaped escape byte.
    EXPECT_EQ(Printable(c.text), c.shown);
    // Escaping twice changes nothing more, so a message may be escaped as a whole.
    EXPECT_EQ(Printable(Printable(c.text)), c.shown);
}

// Valid characters pass whole, but a broken sequence is escaped byte by byte. C2 A0 stays while C2
// 85 and C2 9B do not, as the control range ends at U+009F. The overlong forms spell a slash in
// two and three bytes, ED A0 80 is the surrogate U+D800, and F4 90 80 80 is U+110000, one past the
// last code point. After a cut sequence the next byte is judged afresh, so the escape byte behind
// E4 is still caught.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableTextTest,
    ::testing::Values(
        PrintableCase{"PlainText", "tap LevelCanvas/Play", "tap LevelCanvas/Play"},
        PrintableCase{"Escape", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        PrintableCase{"LineBreaksTabsAndBell", "a\nb\rc\td\a", "a\\x0ab\\x0dc\\x09d\\x07"},
        PrintableCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        PrintableCase{"C1ControlInUtf8", "\xC2\x9B" "2J \xC2\x85", "\\xc2\\x9b2J \\xc2\\x85"},
        PrintableCase{"LettersOfEveryScriptStay", "0 \xC3\x97 2 = ? \xC2\xA0\xE4\xB8\xAD \xD8\xB9 \xF0\x9F\x90\xA8",
                      "0 \xC3\x97 2 = ? \xC2\xA0\xE4\xB8\xAD \xD8\xB9 \xF0\x9F\x90\xA8"},
        PrintableCase{"StrayBytes", "\xFF\x9B" "x\x80", "\\xff\\x9bx\\x80"},
        PrintableCase{"CutSequenceAtTheEnd", "ok\xE4\xB8", "ok\\xe4\\xb8"},
        PrintableCase{"CutSequenceBeforeAnEscape", "\xE4\x1b[2J", "\\xe4\\x1b[2J"},
        PrintableCase{"OverlongForms", "\xC0\xAF\xE0\x80\xAF", "\\xc0\\xaf\\xe0\\x80\\xaf"},
        PrintableCase{"Surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        PrintableCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomationScriptTest, LoadsAFile) {
    const auto path = ::testing::TempDir() + "/automation-script-test.txt";
    // The unnamed stream is destroyed at the end of this statement, which writes and closes the
    // file before it is loaded.
    std::ofstream(path) << "expect-scene LevelList\nquit\n";
    const auto script = LoadScript(path);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(script.steps.size(), 2u);
}

} // namespace
