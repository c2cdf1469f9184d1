/*
 * Checks how a tip's text is found by an integer key and which key belongs to which kind of fact.
 * A lookup goes from the key to a localized string, and from there to the text in the selected
 * locale, or in English where that locale has no entry. Some tests write small string tables of
 * their own, so they know the expected texts; the last two use the game's default configuration
 * and its translations.
 */
#include "Engine/Core/Exceptions.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Multiplication/App/Problems/MultiplicationProblemTypeHelper.h"
#include "Multiplication/Problems/Configuration/ProblemTipsConfiguration.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::Problems::Configuration;
using Engine::Locale;
using Engine::LocalizationSettings;
using Engine::LocalizedString;
using Multiplication::App::Problems::MultiplicationProblemType;

// Tips whose texts come from string tables written by the test.
class ProblemTipsConfigurationTest : public LocalizationTest {
  protected:
    // Has to run before a tip's text is read, since it points the string lookup at the folder with
    // the test's tables.
    void UseTables() {
        const auto folder = FreshTestFolder("tips");
        const char* forms = "nplurals=2; plural=(n != 1);";
        std::string english = PoHeader("en", forms);
        // The context joins the table and the entry, so LocalizedString("T", "t0") finds "T.t0".
        // The English msgstr is empty and the msgid serves as the text, which is why t0 reads as
        // "t0-en".
        for (const char* key : {"t0", "t1", "t10", "t11", "td"})
            english += std::string("msgctxt \"T.") + key + "\"\nmsgid \"" + key + "-en\"\nmsgstr \"\"\n\n";
        WriteText(folder / "en.po", english);
        // German gets t11 alone, so another entry shows the fall back to English.
        WriteText(folder / "de.po", PoHeader("de", forms) + "msgctxt \"T.t11\"\nmsgid \"t11-en\"\nmsgstr \"t11-de\"\n");
        LocalizationSettings::Strings().SetFolder(folder.string());
    }
    // The entry is a name within table T, not the text of the tip.
    static ProblemTipConfiguration Tip(int key, const char* entry) { return {key, LocalizedString("T", entry)}; }
};

TEST_F(ProblemTipsConfigurationTest, ReturnsEachTipsTextForItsKey) {
    UseTables();
    const ProblemTipsConfiguration tips({Tip(0, "t0"), Tip(1, "t1"), Tip(10, "t10"), Tip(11, "t11"), Tip(-1, "td")});
    const std::map<int, std::string> expected{
        {0, "t0-en"}, {1, "t1-en"}, {10, "t10-en"}, {11, "t11-en"}, {-1, "td-en"}};
    for (const auto& [key, text] : expected)
        EXPECT_EQ(tips.GetTipValue(key), text);
}

TEST_F(ProblemTipsConfigurationTest, AnEmptyConfigurationOnlyAnswersTheDefaultKey) {
    const ProblemTipsConfiguration tips;
    // The default key -1 may be absent and then reads as empty text, while another absent key
    // throws.
    EXPECT_EQ(tips.GetTipValue(-1), "");
    for (const int key : {0, 1, 10, 11})
        EXPECT_THROW((void)tips.GetTipValue(key), Engine::InvalidOperationException);
}

TEST_F(ProblemTipsConfigurationTest, AMissingOrDoubledKeyFails) {
    // One list with three irregularities: key 0 is there twice, key 10 is missing, and key 1 has
    // no text. Building it succeeds; the first two fail only when they are looked up.
    const ProblemTipsConfiguration tips({Tip(0, "a"), Tip(0, "b"), {1, std::nullopt}});
    EXPECT_THROW((void)tips.GetTipValue(0), Engine::InvalidOperationException);
    EXPECT_THROW((void)tips.GetTipValue(10), Engine::InvalidOperationException);
    EXPECT_EQ(tips.GetTipValue(1), "") << "a tip without text reads as empty";
}

TEST_F(ProblemTipsConfigurationTest, TheSelectedLocaleWinsOverEnglish) {
    UseTables();
    const ProblemTipsConfiguration tips({Tip(11, "t11"), Tip(0, "t0")});
    // The configuration was built before this change and still follows it, so the text is resolved
    // at the call and not stored at construction.
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    EXPECT_EQ(tips.GetTipValue(11), "t11-de");
    EXPECT_EQ(tips.GetTipValue(0), "t0-en") << "a tip the locale lacks reads in English";
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    EXPECT_EQ(tips.GetTipValue(11), "t11-en");
}

TEST_F(ProblemTipsConfigurationTest, TheGamesTipsCoverEveryKindOfFactOnce) {
    const auto tips = ProblemTipsConfiguration::CreateDefault();
    // A set drops repeated texts, so it reaches 5 only if no two kinds share a tip.
    std::set<std::string> texts;
    for (const auto type :
         {MultiplicationProblemType::ZERO, MultiplicationProblemType::ONE, MultiplicationProblemType::TEN,
          MultiplicationProblemType::ELEVEN, MultiplicationProblemType::DEFAULT}) {
        const auto text = tips.GetTipValue(ProblemTipsConfiguration::KeyFor(type));
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 5u);
    // For TEN the key is the operand itself; DEFAULT has no single operand and uses -1.
    EXPECT_EQ(ProblemTipsConfiguration::KeyFor(MultiplicationProblemType::TEN), 10);
    EXPECT_EQ(ProblemTipsConfiguration::KeyFor(MultiplicationProblemType::DEFAULT), -1);
}

TEST_F(ProblemTipsConfigurationTest, TheGamesTipsReadTheirTranslationInTheSelectedLocale) {
    // Created before the first lookup, so a warning logged by any of the reads below is caught.
    LogRecorder log;
    const auto tips = ProblemTipsConfiguration::CreateDefault();
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    EXPECT_EQ(tips.GetTipValue(0), "Zero groups of anything are nothing at all: any number times 0 is 0.");
    EXPECT_EQ(tips.GetTipValue(11), "11 times a number below 10: write that number twice, like 11 \u00D7 3 = 33.");
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    EXPECT_EQ(tips.GetTipValue(10), "Mal 10 rechnen: Schreib die andere Zahl und häng eine 0 an.");
    // front() is evaluated only when the check fails, and then the list has an entry.
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

} // namespace
} // namespace Hollowpine::Tests
