// Every line the game says, in every language that has a voice, as the build gives it to
// espeak-ng: the voice reads all of it in its own language (where its dictionary lacks a
// word or a script it switches to English and spells it out, and the build leaves the
// line silent), and it says the signs and numbers of the explanations rather than
// leaving them out.
#include "Engine/Localization/PoFile.h"
#include "tests/Tools/Voices/EspeakSession.h"
#include "tools/voices/VoiceData.h"

#include <algorithm>
#include <cstring>
#include <espeak-ng/speak_lib.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <fstream>
#include <string>
#include <vector>

namespace Hollowpine::Tools::Voices {
namespace {

std::string Content(const std::string& path) { return std::string(HP_CONTENT_DIR) + "/" + path; }

std::vector<std::string> VoicedLanguages() {
    std::ifstream in(Content("Voices/voices.json"));
    const auto document = nlohmann::json::parse(in);
    std::vector<std::string> voiced;
    for (const auto& [language, settings] : document["languages"].items())
        if (settings.value("voice", nlohmann::json()).is_string()) voiced.push_back(language);
    return voiced;
}

class EveryLine : public ::testing::TestWithParam<std::string> {
  protected:
    static void SetUpTestSuite() { ASSERT_TRUE(StartEspeak()); }
    void SetUp() override {
        settings = ReadVoiceSettings(Content("Voices/voices.json"), GetParam());
        ASSERT_TRUE(settings.voice);
        espeak_VOICE wanted{};
        wanted.languages = settings.voice->c_str();
        ASSERT_EQ(espeak_SetVoiceByProperties(&wanted), EE_OK) << *settings.voice;
    }
    // What the build says for a text: its words and signs as the settings have them said.
    [[nodiscard]] std::string Said(const std::string& text) const { return Phonemes(SayAs(text, settings.sayAs)); }

    VoiceSettings settings;
};

TEST_P(EveryLine, IsReadInTheVoicesOwnLanguage) {
    const auto po = Engine::PoFile::Read(Content("Strings/" + GetParam() + ".po"));
    ASSERT_TRUE(po.Parsed());
    Texts texts;
    for (const auto& entry : po.Entries())
        if (!entry.context.empty() && !entry.IsPlural() && entry.IsTranslated())
            texts[entry.context] = entry.translations.front();
    std::vector<std::string> missing;
    const auto lines = ReadSpokenLines(Content("Voices/lines.json"), texts, missing);
    ASSERT_FALSE(lines.empty());
    for (const auto& line : lines) {
        const auto said = Said(line.text);
        EXPECT_EQ(said.find('('), std::string::npos) << line.name << ": " << SayAs(line.text, settings.sayAs)
                                                     << "\n  is said as " << said;
    }
}

TEST_P(EveryLine, SaysTheSignsAndTheNumbers) {
    const auto three = Said("3");
    const auto four = Said("4");
    ASSERT_FALSE(three.empty()) << "the voice says no digits, and 3 is not given to it as a word";
    ASSERT_FALSE(four.empty());
    for (const char* sign : {"\u00D7", "="}) {
        const auto with = Said(std::string("3 ") + sign + " 4");
        EXPECT_NE(with, Said("3 4")) << sign << " is left out: " << with;
    }
    for (int n = 0; n <= 12; ++n)
        EXPECT_FALSE(Said(std::to_string(n)).empty()) << n;
}

INSTANTIATE_TEST_SUITE_P(Languages, EveryLine, ::testing::ValuesIn(VoicedLanguages()), [](const auto& info) {
    auto name = info.param;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
} // namespace Hollowpine::Tools::Voices
