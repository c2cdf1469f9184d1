/*
 * Checks culture data looked up by language code: the names in the culture's own language and in
 * English, title casing and string order. The name checks run once for each row of a table, while
 * the other tests build their cultures inline. Unknown and malformed codes are fed in on purpose,
 * since each must still give a usable culture. The tests share no state, so they can run in any
 * order.
 */
#include "Engine/Localization/CultureInfo.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace Hollowpine::Tests {
namespace {

using Engine::CultureInfo;

struct NameCase {
    const char* code;
    const char* nativeName;
    const char* englishName;
    const char* isoCode;
};

class CultureInfoNamesTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(CultureInfoNamesTest, NamesTheCultureInItsOwnLanguageAndInEnglish) {
    const CultureInfo culture(GetParam().code);
    EXPECT_EQ(culture.NativeName(), GetParam().nativeName);
    EXPECT_EQ(culture.EnglishName(), GetParam().englishName);
    EXPECT_EQ(culture.TwoLetterIsoLanguageName(), GetParam().isoCode);
}

// The two Chinese rows differ in script and in both names but share the ISO code "zh", so that
// code has to come from the language part alone, as "pt" does for "pt-BR".
INSTANTIATE_TEST_SUITE_P(Cultures, CultureInfoNamesTest,
                         ::testing::Values(NameCase{"de", "Deutsch", "German", "de"},
                                           NameCase{"fr", "français", "French", "fr"},
                                           NameCase{"ar", "العربية", "Arabic", "ar"},
                                           NameCase{"he", "עברית", "Hebrew", "he"},
                                           NameCase{"zh-Hans", "简体中文", "Chinese (Simplified)", "zh"},
                                           NameCase{"zh-Hant", "繁體中文", "Chinese (Traditional)", "zh"},
                                           NameCase{"pt-BR", "português (Brasil)", "Portuguese (Brazil)", "pt"},
                                           NameCase{"no", "norsk", "Norwegian", "no"},
                                           // Unknown codes still give a culture, named by its code.
                                           NameCase{"xx", "xx", "xx", "xx"}),
                         [](const auto& info) {
                             // gtest allows only letters, digits and underscores in the name of a
                             // parameterized test, so "zh-Hans" runs as "zh_Hans".
                             std::string name = info.param.code;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(CultureInfo, TitleCaseFollowsTheCulturesRules) {
    EXPECT_EQ(CultureInfo("fr").ToTitleCase("français"), "Français");
    EXPECT_EQ(CultureInfo("cs").ToTitleCase("čeština"), "Čeština");
    // An opening bracket must not hide the start of a word: "(brasil)" becomes "(Brasil)".
    EXPECT_EQ(CultureInfo("pt-BR").ToTitleCase("português (brasil)"), "Português (Brasil)");
    EXPECT_EQ(CultureInfo("tr").ToTitleCase("istanbul"), "İstanbul") << "Turkish keeps the dot on a capital i";
    EXPECT_EQ(CultureInfo("en").ToTitleCase("istanbul"), "Istanbul");
    // Arabic script has no capitals, so the text must come back unchanged.
    EXPECT_EQ(CultureInfo("ar").ToTitleCase("العربية"), "العربية");
}

TEST(CultureInfo, MalformedCodesGiveACultureAndNoCrash) {
    // The list mixes POSIX locale names, plain punctuation and two bytes that are not valid UTF-8.
    // The names are read only to show that nothing crashes, and casing must still work.
    for (const char* code : {"de_DE@euro", "C", "POSIX", "!!", "zh_TW", "sr@latin", "\xff\xfe"}) {
        SCOPED_TRACE(code);
        const CultureInfo culture(code);
        (void)culture.NativeName();
        (void)culture.EnglishName();
        (void)culture.TwoLetterIsoLanguageName();
        EXPECT_EQ(culture.ToTitleCase("abc"), "Abc");
    }
    EXPECT_EQ(CultureInfo("de_DE@euro").TwoLetterIsoLanguageName(), "de");
}

TEST(CultureInfo, SortsByTheCulturesOrderNotByBytes) {
    // By bytes "Čeština" would land after "English", because its first byte in UTF-8 lies above
    // all of ASCII.
    std::vector<std::string> names{"Čeština", "Deutsch", "Afrikaans", "Ελληνικά", "English", "Íslenska", "Русский"};
    const auto invariant = CultureInfo::Invariant();
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return invariant.Compare(a, b) < 0; });
    EXPECT_EQ(names, (std::vector<std::string>{"Afrikaans", "Čeština", "Deutsch", "English", "Íslenska", "Ελληνικά",
                                               "Русский"}));
    EXPECT_EQ(invariant.Compare("a", "a"), 0);
    // The same pair compares the other way round in German below, which shows that the code given
    // to the culture reaches the comparison.
    EXPECT_GT(CultureInfo("sv").Compare("ö", "z"), 0) << "Swedish sorts ö after z";
    EXPECT_LT(CultureInfo("de").Compare("ö", "z"), 0);
}

} // namespace
} // namespace Hollowpine::Tests
