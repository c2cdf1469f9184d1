/*
 * Checks how the voice build reads its data files and prepares text for a synthesiser. The fixture
 * tests write small JSON files to a folder of their own and read them back with ReadVoiceSettings,
 * which lays a language's entry over the defaults, or with ReadSpokenLines, which expands patterns
 * into named lines. The plain tests call SayAs and SpeakableText directly, as these work on
 * strings alone.
 */
#include "tools/voices/VoiceData.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

namespace Hollowpine::Tools::Voices {
namespace {

class VoiceDataTest : public ::testing::Test {
  protected:
    // Puts a file into the test's folder and returns its path. The stream is a temporary, so it is
    // flushed and closed at the end of its statement, before a reader opens the file.
    std::string Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path) << text;
        return path.string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The folder is named after the running test, so tests of this fixture do not meet in one
    // folder even when they run at the same time. The initialiser runs when the fixture is built,
    // which GoogleTest does once per test while current_test_info() is set.
    std::filesystem::path folder = [] {
        auto made = std::filesystem::temp_directory_path() /
                    ("voice-data-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(made);
        return made;
    }();
};

TEST_F(VoiceDataTest, ALanguageTakesTheDefaultsWithItsOverrides) {
    const auto path = Write("voices.json", R"({"defaults": {"rate": 130, "pitch": 60, "voice": "xx"},
        "languages": {"de": {"voice": "de", "pitch": 55}, "fo": {"voice": null, "why": "none"}}})");
    // German keeps the default rate of 130, while its own pitch of 55 replaces the default 60.
    const auto german = ReadVoiceSettings(path, "de");
    ASSERT_TRUE(german.voice);
    EXPECT_EQ(*german.voice, "de");
    EXPECT_EQ(german.rate, 130);
    EXPECT_EQ(german.pitch, 55);
    // A voice in the defaults would speak a language in another's voice: only a language's own counts.
    EXPECT_FALSE(ReadVoiceSettings(path, "fo").voice);
    EXPECT_EQ(ReadVoiceSettings(path, "fo").why, "none");
    // A language the file does not list gets no voice, and asking for it is not an error.
    EXPECT_FALSE(ReadVoiceSettings(path, "qq").voice);
}

TEST_F(VoiceDataTest, UnreadableSettingsStopTheBuildNamingTheFile) {
    const auto path = Write("voices.json", "{ not json");
    try {
        (void)ReadVoiceSettings(path, "de");
        // Reached only when the call above did not throw.
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    }
}

TEST_F(VoiceDataTest, ListsEveryLineFilledAndNamesTheTextsThatAreMissing) {
    // The four kinds of entry: plain names, a line filled with each text under a prefix, a line
    // filled with each number of a range, and a line filled with each pair of numbers. Ranges
    // include both ends, so 2 to 3 gives two lines and the pairs of 0 to 1 give 2 x 2 = 4.
    const auto path = Write("lines.json", R"({"lines": ["A.One", "A.Gone"],
        "places": [{"line": "Level.Story", "names": "Places."}],
        "numbers": [{"line": "Level.Table", "from": 2, "to": 3}],
        "pairs": [{"line": "Task", "from": 0, "to": 1}]})");
    const Texts texts{{"A.One", "First\nline"},      {"Level.Story", "Next: {0}"}, {"Places.beach", "the beach"},
                      {"Places.river", "the river"}, {"Level.Table", "Table {0}"}, {"Task", "{0} times {1}"}};
    std::vector<std::string> missing;
    const auto lines = ReadSpokenLines(path, texts, missing);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& line : lines)
        got.emplace_back(line.name, line.text);
    // A filled line is named after its pattern plus what filled it: Places.beach loses its prefix
    // and gives Level.Story.beach, and the pair 0 and 1 gives Task.0x1. The line break in A.One
    // has become a space.
    const std::vector<std::pair<std::string, std::string>> expected{{"A.One", "First line"},
                                                                    {"Level.Story.beach", "Next: the beach"},
                                                                    {"Level.Story.river", "Next: the river"},
                                                                    {"Level.Table.2", "Table 2"},
                                                                    {"Level.Table.3", "Table 3"},
                                                                    {"Task.0x0", "0 times 0"},
                                                                    {"Task.0x1", "0 times 1"},
                                                                    {"Task.1x0", "1 times 0"},
                                                                    {"Task.1x1", "1 times 1"}};
    EXPECT_EQ(got, expected);
    // A name without a text is reported here and left out of the lines, and the reading goes on.
    EXPECT_EQ(missing, std::vector<std::string>{"A.Gone"});
}

TEST_F(VoiceDataTest, ALanguagesSayingsAddToTheDefaultsAndWinOverThem) {
    const auto path = Write("voices.json", R"({"defaults": {"sayAs": {"=": "equals", "&": "and"}},
        "languages": {"sv": {"voice": "sv", "sayAs": {"=": "är", "": "nothing"}}}})");
    const auto swedish = ReadVoiceSettings(path, "sv");
    // The sayings are merged key by key: "=" takes the Swedish word, while "&" still comes from
    // the defaults.
    EXPECT_EQ(swedish.sayAs, (std::map<std::string, std::string>{{"=", "är"}, {"&", "and"}}));
}

TEST_F(VoiceDataTest, AFestivalVoiceIsALanguagesOwnAndKeepsItsEspeakVoiceToFallBackOn) {
    const auto path = Write("voices.json", R"({"defaults": {"festival": {"voice": "everyone"}},
        "languages": {"en": {"voice": "en-gb", "festival": {"voice": "cmu_us_slt_arctic_hts", "stretch": 1.5}},
                      "de": {"voice": "de"}}})");
    const auto english = ReadVoiceSettings(path, "en");
    // Stops the test here if there is no Festival voice, before the optional is dereferenced
    // below.
    ASSERT_TRUE(english.festival);
    EXPECT_EQ(english.festival->voice, "cmu_us_slt_arctic_hts");
    EXPECT_DOUBLE_EQ(english.festival->stretch, 1.5);
    EXPECT_EQ(english.voice, "en-gb");
    EXPECT_FALSE(ReadVoiceSettings(path, "de").festival) << "only a language's own Festival voice counts";
}

TEST(SayAs, ReplacesTheLongestMatchOnceAndNumbersOnlyWhole) {
    const std::map<std::string, std::string> japanese{{"数", "かず"}, {"数え", "かぞえ"}, {"=", "は"}};
    // At the first 数 only the short key fits, giving かず; at the second the longer 数え also fits and
    // wins, giving かぞえ.
    EXPECT_EQ(SayAs("数ずつ数えて、11 × 3 = 33", japanese), "かずずつかぞえて、11 × 3 は 33");
    // What is put in is not read again: "a" in "an a" is not replaced once more.
    EXPECT_EQ(SayAs("x", {{"x", "an a"}, {"a", "b"}}), "an a");
    // A voice without digits gets the numbers as words: only a whole number is one.
    const std::map<std::string, std::string> numbers{{"7", "seven"}, {"1", "one"}, {"b7", "bee"}};
    // The 7 in 17 and in 71 touches another digit, so neither it nor the 1 beside it is replaced.
    EXPECT_EQ(SayAs("7, 17, 71 and 7", numbers), "seven, 17, 71 and seven");
    // The key b7 is no bare number, so it matches as ordinary text and takes its 7 with it.
    EXPECT_EQ(SayAs("b7 7", numbers), "bee seven");
    EXPECT_EQ(SayAs("unchanged", {}), "unchanged");
}

TEST(SpeakableText, MakesTheScreensSpacesPlainAndFillsEveryPlaceholder) {
    // Values go in by index, not by order of appearance: {1} takes "7" and {0} takes "8". The
    // no-break spaces become plain ones, the zero-width space disappears and the multiplication
    // sign stays.
    EXPECT_EQ(SpeakableText("{1}\u00A0\u00D7\u202F{0}\u200B!", {"8", "7"}), "7 \u00D7 8!");
    // A placeholder without a value stays as written: the list names what fills it.
    EXPECT_EQ(SpeakableText("Level {0}", {}), "Level {0}");
}

} // namespace
} // namespace Hollowpine::Tools::Voices
