// How the game says "7 x 8" in a language: the pieces its sentence splits into (the
// numbers and the words between them), and what the synthesiser makes of each piece, so
// that the numbers come out in the language's own number words.
#include "Engine/Localization/PoFile.h"
#include "Infrastructure/Audio/VoiceTemplate.h"
#include "tests/Tools/Voices/EspeakSession.h"
#include "tools/voices/VoiceData.h"

#include <algorithm>
#include <espeak-ng/speak_lib.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Hollowpine::Tools::Voices {
namespace {

namespace VoiceTemplate = Infrastructure::Audio::VoiceTemplate;

std::string Content(const std::string& path) { return std::string(HP_CONTENT_DIR) + "/" + path; }

std::string TaskSentence(const std::string& language) {
    const auto po = Engine::PoFile::Read(Content("Strings/" + language + ".po"));
    for (const auto& entry : po.Entries())
        if (entry.context == "Voice.Task" && entry.IsTranslated()) return entry.translations.front();
    return {};
}

// espeak-ng's phonemes of a text in a voice, as IPA, the clauses joined by spaces.
std::string PhonemesIn(const std::string& voice, const std::string& text) {
    espeak_VOICE wanted{};
    wanted.languages = voice.c_str();
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) return "(no voice " + voice + ")";
    return Phonemes(text);
}

struct Reading {
    const char* language;
    std::vector<std::string> pieces; // what each line of the reading says, as phonemes
};

class TaskReading : public ::testing::TestWithParam<Reading> {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartEspeak()); }
};

TEST_P(TaskReading, SaysSevenTimesEightInTheLanguagesNumberWords) {
    const std::string language = GetParam().language;
    const auto settings = ReadVoiceSettings(Content("Voices/voices.json"), language);
    ASSERT_TRUE(settings.voice) << language << " has a voice";
    const auto sentence = TaskSentence(language);
    ASSERT_FALSE(sentence.empty()) << language << " translates Voice.Task";

    // The lines the game plays, in order, and the text the build speaks for each.
    const auto lines = VoiceTemplate::Lines("Voice.Task", sentence, {7, 8});
    std::vector<std::string> texts;
    int part = 0;
    for (const auto& piece : VoiceTemplate::Split(sentence)) {
        if (piece.placeholder < 0) {
            EXPECT_EQ(lines.at(texts.size()), VoiceTemplate::PartName("Voice.Task", part++));
            texts.push_back(piece.words);
        } else {
            const int number = piece.placeholder == 0 ? 7 : 8;
            EXPECT_EQ(lines.at(texts.size()), "Voice.Number." + std::to_string(number));
            texts.push_back(std::to_string(number));
        }
    }
    ASSERT_EQ(lines.size(), texts.size());
    std::vector<std::string> said;
    for (const auto& text : texts)
        said.push_back(PhonemesIn(*settings.voice, SayAs(text, settings.sayAs)));
    EXPECT_EQ(said, GetParam().pieces) << sentence;
}

// The phonemes espeak-ng 1.51 gives: seven times eight; sieben mal acht; sabʿa ḍarb
// thamāniya; shichi kakeru hachi; jet khun paet; shevá kaful shmoné (the Hebrew voice
// reads no digits: the numbers are given to it as words); qī chéng bā.
INSTANTIATE_TEST_SUITE_P(Languages, TaskReading,
                         ::testing::Values(Reading{"en", {"sˈɛvən", "tˈaɪmz", "ˈeɪt"}},
                                           Reading{"de", {"zˈiːbən", "mˈɑːl", "ˈaxt"}},
                                           Reading{"ar", {"sˈabʕʕa", "dˤˈarb", "θamˈaːnijˌa"}},
                                           Reading{"ja", {"sˈitsi", "käkˈe̞ɽɯᵝ", "hˈätsi"}},
                                           Reading{"th", {"chˈeɜt", "khˈuː2n", "pˈaɜet"}},
                                           Reading{"he", {"ʃevˈa", "χfvl", "ʃmˈoneʔ"}},
                                           Reading{"zh-Hans", {"tɕhˈi5", "ts.hˈəɜŋ", "pˈɑ5"}}),
                         [](const auto& info) {
                             auto name = std::string(info.param.language);
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(VoiceTemplate, PutsTheNumbersWhereTheSentenceHasThemAndLeavesOutWordsThatSayNothing) {
    EXPECT_EQ(VoiceTemplate::Lines("T", "{0} times {1}", {7, 8}),
              (std::vector<std::string>{"Voice.Number.7", "T.part0", "Voice.Number.8"}));
    // A language may put the second number first, or words around both.
    EXPECT_EQ(VoiceTemplate::Lines("T", "multiply {1} by {0} now!", {7, 8}),
              (std::vector<std::string>{"T.part0", "Voice.Number.8", "T.part1", "Voice.Number.7", "T.part2"}));
    EXPECT_EQ(VoiceTemplate::Lines("T", "{0} \u00D7 {1}", {3, 4}),
              (std::vector<std::string>{"Voice.Number.3", "T.part0", "Voice.Number.4"}));
    EXPECT_EQ(VoiceTemplate::Lines("T", "{0}, {1}", {3, 4}),
              (std::vector<std::string>{"Voice.Number.3", "Voice.Number.4"}));
    // Something that is no placeholder is said as words.
    EXPECT_EQ(VoiceTemplate::Lines("T", "{x} {0}", {5}), (std::vector<std::string>{"T.part0", "Voice.Number.5"}));
}

} // namespace
} // namespace Hollowpine::Tools::Voices
