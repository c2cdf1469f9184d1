/*
 * Checks which voice lines reading aloud plays, and when it stays silent. The fixture puts silent
 * clips and a line index in the music test's temporary folder. Its tests then call ReadAloud's
 * static functions and read back from the recording backend what was played. The section and the
 * parent's choice together decide whether anything is said. The line-name test at the end needs no
 * voices and runs without the fixture.
 */
#include "Infrastructure/Audio/VoicePlayer.h"
#include "Multiplication/App/TaskPanel/ReadAloud.h"
#include "tests/Infrastructure/Audio/MusicTestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Hollowpine::Multiplication::App::TaskPanel {
namespace {

using Problems::MultiplicationProblemType;

// English voices for the explanations and praises, in a folder of the test's own.
class ReadAloudTest : public Infrastructure::Audio::Tests::MusicTest {
  protected:
    void SetUp() override {
        MusicTest::SetUp();
        // The section is static state that outlives a test, so it is set to 1 here and again in
        // TearDown. A test that moves to section 3 would otherwise leave later ones silent.
        ReadAloud::SetSection(1);
        const auto en = folder / "Voices" / "en";
        std::filesystem::create_directories(en);
        std::string index = R"({"voiced": true, "lines": {)";
        for (const char* line :
             {"ProblemTips.Zero", "ProblemTips.Default", "Voice.Praise1", "Voice.Praise2", "Voice.Praise3"}) {
            // Each clip needs both its file and an entry in the index.
            Infrastructure::Audio::Tests::WriteSilentWav(en / (std::string(line) + ".ogg"), 0.5);
            // The comma depends on the last character written: after the opening brace there is
            // none, after an earlier entry there is one.
            index += std::string(index.back() == '{' ? "" : ",") + "\"" + line + "\": {}";
        }
        std::ofstream(en / "index.json") << index << "}}";
    }
    void TearDown() override {
        ReadAloud::SetSection(1);
        MusicTest::TearDown();
    }
    [[nodiscard]] std::vector<std::string> Said() const {
        std::vector<std::string> said;
        for (const auto& played : backend->Played())
            said.push_back(played.clip ? played.clip->Name() : "?");
        return said;
    }
};

TEST_F(ReadAloudTest, OnInTheFirstTwoSectionsUntilAParentChoosesThenAsChosenEverywhere) {
    EXPECT_FALSE(ReadAloud::ParentsChoice());
    EXPECT_TRUE(ReadAloud::IsOnIn(1));
    EXPECT_TRUE(ReadAloud::IsOnIn(2));
    EXPECT_FALSE(ReadAloud::IsOnIn(3));
    ReadAloud::Choose(true);
    EXPECT_TRUE(ReadAloud::IsOnIn(7)) << "the parent's choice holds in every section";
    ReadAloud::Choose(false);
    EXPECT_FALSE(ReadAloud::IsOnIn(1));
    EXPECT_EQ(ReadAloud::ParentsChoice(), false);
}

TEST_F(ReadAloudTest, TheExplanationIsSaidForItsKindOfTaskOnlyWhileReadingAloudIsOn) {
    EXPECT_TRUE(ReadAloud::SayExplanation(MultiplicationProblemType::ZERO));
    EXPECT_TRUE(ReadAloud::SayExplanation(MultiplicationProblemType::DEFAULT));
    ReadAloud::SetSection(3);
    EXPECT_FALSE(ReadAloud::SayExplanation(MultiplicationProblemType::ZERO));
    EXPECT_FALSE(ReadAloud::SayPraise());
    EXPECT_FALSE(ReadAloud::SayTask(7, 8)) << "off: the task is not said";
    // Two names in call order also prove that the three refused calls in section 3 played nothing.
    EXPECT_EQ(Said(), (std::vector<std::string>{"ProblemTips.Zero", "ProblemTips.Default"}));
}

TEST_F(ReadAloudTest, PraiseChangesFromOneRightAnswerToTheNext) {
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(ReadAloud::SayPraise());
    const auto said = Said();
    ASSERT_EQ(said.size(), 4u);
    for (std::size_t i = 1; i < said.size(); ++i)
        EXPECT_NE(said[i], said[i - 1]);
    // With position 0, rfind works as a prefix test.
    EXPECT_EQ(said[0].rfind("Voice.Praise", 0), 0u);
}

TEST(ReadAloudLines, EveryKindOfTaskHasItsExplanation) {
    EXPECT_EQ(ReadAloud::ExplanationLine(MultiplicationProblemType::ZERO), "ProblemTips.Zero");
    EXPECT_EQ(ReadAloud::ExplanationLine(MultiplicationProblemType::ONE), "ProblemTips.One");
    EXPECT_EQ(ReadAloud::ExplanationLine(MultiplicationProblemType::TEN), "ProblemTips.Ten");
    EXPECT_EQ(ReadAloud::ExplanationLine(MultiplicationProblemType::ELEVEN), "ProblemTips.Eleven");
    EXPECT_EQ(ReadAloud::ExplanationLine(MultiplicationProblemType::DEFAULT), "ProblemTips.Default");
    // The text between the placeholders becomes one part, numbered from 0, so 7 and 8 give three
    // clips in speaking order.
    EXPECT_EQ(ReadAloud::TaskLines("{0} mal {1}", 7, 8),
              (std::vector<std::string>{"Voice.Number.7", "Voice.Task.part0", "Voice.Number.8"}));
}

} // namespace
} // namespace Hollowpine::Multiplication::App::TaskPanel
