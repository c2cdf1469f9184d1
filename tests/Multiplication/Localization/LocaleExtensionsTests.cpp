/*
 * Checks how languages are presented to the player: the short code, the native name and the label
 * that joins the two. Parameterized rows compare the label and the drop-down text for one locale,
 * and a separate test takes the Arabic label apart, since its letters are swapped for joined forms
 * before display. The remaining tests cover character reversal, which the Arabic check builds on,
 * the detection of Chinese and the native names.
 */
#include "Engine/Text/RtlShaper.h"
#include "Engine/Text/Utf8.h"
#include "Multiplication/Localization/LocaleExtensions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Multiplication::Localization::LocaleExtensions;

struct LabelCase {
    const char* code;
    const char* iso;
    // Expected from both GetDisplayName and ToDropDownOption. The last brackets hold the iso text,
    // not the code: pt-BR gives "Português (Brasil) (pt)".
    const char* label;
};

class LocaleLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LocaleLabelTest, LabelsTheLanguageInItsOwnNameWithItsCode) {
    const Locale locale(GetParam().code);
    EXPECT_EQ(LocaleExtensions::LocalizedIsoLanaguageCode(locale), GetParam().iso);
    EXPECT_EQ(LocaleExtensions::GetDisplayName(locale), GetParam().label);
    EXPECT_EQ(LocaleExtensions::ToDropDownOption(locale), GetParam().label);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, LocaleLabelTest,
    ::testing::Values(LabelCase{"de", "de", "Deutsch (de)"}, LabelCase{"fr", "fr", "Français (fr)"},
                      LabelCase{"en", "en", "English (en)"}, LabelCase{"zh-Hans", "简体", "简体中文 (简体)"},
                      LabelCase{"zh-hans", "简体", "简体中文 (简体)"}, LabelCase{"zh-Hant", "繁體", "繁體中文 (繁體)"},
                      LabelCase{"pt-BR", "pt", "Português (Brasil) (pt)"}, LabelCase{"tr", "tr", "Türkçe (tr)"},
                      LabelCase{"vi", "vi", "Tiếng Việt (vi)"},
                      // Hebrew in reading order: the renderer lays it out right to left.
                      LabelCase{"he", "he", "עברית (he)"}),
    [](const auto& info) {
        // GoogleTest takes letters, digits and underscores in a parameter name, so zh-Hans becomes
        // zh_Hans. Case is kept, which leaves it distinct from zh_hans; equal names would be
        // refused.
        std::string name = info.param.code;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(LocaleExtensions, ArabicIsShapedIntoJoinedLettersAndKeptInReadingOrder) {
    const std::string label = LocaleExtensions::GetDisplayName(Locale("ar"));
    const std::string suffix = " (ar)";
    // Stops the test on a label that is too short, because the unsigned subtraction below would
    // wrap round.
    ASSERT_GT(label.size(), suffix.size());
    ASSERT_EQ(label.substr(label.size() - suffix.size()), suffix);
    const std::string name = label.substr(0, label.size() - suffix.size());
    // Shape returns the letters in display order, so reversing its result gives the reading order
    // the label must hold.
    EXPECT_EQ(name, LocaleExtensions::ReverseString(Engine::RtlShaper::Shape("العربية")));
    const auto letters = Engine::Utf8::Decode(name);
    ASSERT_FALSE(letters.empty());
    for (const char32_t letter : letters)
        EXPECT_TRUE(letter >= 0xFB50 && letter <= 0xFEFF) << "not a presentation form: U+" << std::hex << +letter;
    // Reading order: the first letter is alef (isolated form U+FE8D), as in "العربية".
    EXPECT_EQ(letters.front(), U'\uFE8D');
}

TEST(LocaleExtensions, ReversesCharactersNotBytes) {
    EXPECT_EQ(LocaleExtensions::ReverseString("abc"), "cba");
    EXPECT_EQ(LocaleExtensions::ReverseString("שלום"), "םולש");
    // The emoji takes four bytes in UTF-8: a reversal by bytes would break it, one by code points
    // moves it whole.
    EXPECT_EQ(LocaleExtensions::ReverseString("a😀b"), "b😀a");
    EXPECT_EQ(LocaleExtensions::ReverseString(""), "");
}

TEST(LocaleExtensions, TellsTheChineseLocalesByTheirExactCodes) {
    EXPECT_TRUE(LocaleExtensions::IsChinaFamilyLanguage(Locale("zh-Hans")));
    EXPECT_TRUE(LocaleExtensions::IsChinaFamilyLanguage(Locale("zh-Hant")));
    // Case matters here, although the label rows above treat zh-hans as Simplified Chinese.
    EXPECT_FALSE(LocaleExtensions::IsChinaFamilyLanguage(Locale("zh-hans")));
    EXPECT_FALSE(LocaleExtensions::IsChinaFamilyLanguage(Locale("zh")));
    EXPECT_FALSE(LocaleExtensions::IsChinaFamilyLanguage(Locale("ja")));
}

TEST(LocaleExtensions, NamesEveryLocaleNatively) {
    EXPECT_EQ(LocaleExtensions::NativeName(Locale("ru")), "русский");
    EXPECT_EQ(LocaleExtensions::NativeName(Locale("zh-Hans")), "简体中文");
    EXPECT_EQ(LocaleExtensions::NativeName(Locale("el")), "Ελληνικά");
}

} // namespace
} // namespace Hollowpine::Tests
