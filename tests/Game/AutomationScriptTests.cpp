#include "Game/Automation/AutomationScript.h"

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
    EXPECT_DOUBLE_EQ(s[1].number, 30);
    EXPECT_EQ(s[2].kind, StepKind::Timeout);
    EXPECT_EQ(s[3].kind, StepKind::Tap);
    EXPECT_EQ(s[3].argument, "LevelCanvas/Stages/Intro/ContinueButton");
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

TEST(AutomationScriptTest, QuitWithoutStatusMeansSuccessAndCrLfLinesAreRead) {
    const auto script = ParseScript("back\r\nquit\r\n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(script.steps[1].number, 0);
    EXPECT_EQ(script.steps[1].source, "quit");
}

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
        BadScript{"QuitStatusNotWhole", "quit x", "line 1: quit needs a whole number, not 'x'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AutomationScriptTest, MissingFileIsAnErrorNamingIt) {
    const auto script = LoadScript("/nonexistent/steps.txt");
    EXPECT_FALSE(script.Ok());
    EXPECT_NE(script.error.find("/nonexistent/steps.txt"), std::string::npos);
}

TEST(AutomationScriptTest, LoadsAFile) {
    const auto path = ::testing::TempDir() + "/automation-script-test.txt";
    std::ofstream(path) << "expect-scene LevelList\nquit\n";
    const auto script = LoadScript(path);
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(script.steps.size(), 2u);
}

} // namespace
