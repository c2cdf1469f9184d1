/*
 * Checks which locale the game starts in. A table of cases feeds DeviceLanguageLocaleSelector with
 * made-up environment variables, a build kind, a stored choice and a list of available locales,
 * and compares the code it returns. The other tests put selectors into LocalizationSettings and
 * read SelectedLocale, to cover the order between selectors, failures, log messages and repeated
 * starts. Nothing comes from the real machine: Device replaces its environment, and the fixture
 * supplies a memory store with a fixed key.
 */
#include "Engine/Core/Exceptions.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Multiplication/Localization/CommandLineLocaleSelector.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;
using Multiplication::Localization::CommandLineLocaleSelector;
using Multiplication::Localization::DeviceEnvironment;
using Multiplication::Localization::DeviceLanguageLocaleSelector;
using Multiplication::Localization::SystemLanguage;

// The build kind matters when the player has stored nothing: China allows the Chinese locales, and
// Arabic forces ar whatever the device says.
enum class Build { Normal, China, Arabic };

// Turns a map into the environment a selector reads, in place of the variables of the process that
// runs the tests.
DeviceEnvironment Device(std::map<std::string, std::string> variables, Build build = Build::Normal) {
    DeviceEnvironment environment;
    // The map is moved into the function, so the environment stays usable after Device returns. A
    // missing name gives no value, while a name set to "" gives an empty string; the cases tell
    // the two apart, as in DeviceNothingSet and DeviceEmpty.
    environment.variables = [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
    environment.isBuildForChina = build == Build::China;
    environment.isBuildForArabic = build == Build::Arabic;
    return environment;
}

// Keeps order, letter case and duplicates as given, which the test with both "en" and "EN" relies
// on.
std::vector<Locale> Locales(const std::vector<std::string>& codes) {
    std::vector<Locale> locales;
    for (const auto& code : codes)
        locales.emplace_back(code);
    return locales;
}

// A fresh store and localization for each start.
class StartupLocaleTest : public LocalizationTest {
  protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        // The key has to be set before a test calls Store, so that the selector can read the value
        // back. TearDown resets it, because it is global like the store.
        Engine::EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 7));
    }
    void TearDown() override {
        Engine::EncryptedPreferences::ResetKey();
        Engine::Preferences::SetCurrent(nullptr);
        LocalizationTest::TearDown();
    }
    // Plays the part of the player's pick: it writes under the key the selector reads at the next
    // start.
    static void Store(const std::string& code) {
        Engine::EncryptedPreferences::SetString(DeviceLanguageLocaleSelector::SelectedLocaleCodeKey, code);
    }
};

struct StartupCase {
    const char* name;
    std::map<std::string, std::string> environment;
    // No value means that nothing was ever stored, and the test then skips Store. An empty or
    // blank string is stored for real, yet leads to the same result: the device decides.
    std::optional<std::string> stored;
    const char* expected; // the chosen locale's code, "" for none
    Build build = Build::Normal;
    std::vector<std::string> available = {}; // empty: the game's own locales
};

// GoogleTest finds this by its name and the argument's type when it prints a parameter. Without it
// a failure would show the raw bytes of the struct instead of the case's name.
void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

class StartupLocaleCaseTest : public StartupLocaleTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupLocaleCaseTest, ChoosesTheStartupLocale) {
    const auto& c = GetParam();
    // Has to come before GetStartupLocale, since a stored code is considered ahead of the device.
    if (c.stored) Store(*c.stored);
    // With the default empty list the case runs against the locales the game really has; otherwise
    // against its own short list, such as en, de and ru for a Ukrainian device without a Ukrainian
    // table.
    const auto available = c.available.empty() ? LocalizationSettings::AvailableLocales() : Locales(c.available);
    DeviceLanguageLocaleSelector selector(Device(c.environment, c.build));
    // If neither the wanted language nor English is available, the returned locale has an empty
    // code: ja_JP with de and fr on offer gives "".
    EXPECT_EQ(selector.GetStartupLocale(available).Code(), c.expected);
}

using Env = std::map<std::string, std::string>;

// LANGUAGE is read as a list: in "xx:sv:de" the unknown xx is passed over and sv wins. It is
// ignored when LC_ALL is C. Next come LC_ALL, LC_MESSAGES and LANG, where an empty LC_ALL counts
// as unset. Device names are cut down to a language, so pt_BR.UTF-8 gives pt. A stored code is
// matched more strictly: letter case is forgiven, but pt_BR gives English. An unknown stored code
// also gives English and doesn't fall back to the device.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartupLocaleCaseTest,
    ::testing::Values(
        // A desktop gets its own language, or the next one its user asks for, or English:
        // never a neighbour's.
        StartupCase{"UkrainianDevice", Env{{"LANG", "uk_UA.UTF-8"}}, {}, "uk"},
        StartupCase{"UkrainianListThenEnglish", Env{{"LANGUAGE", "uk:en"}, {"LANG", "en_US.UTF-8"}}, {}, "uk"},
        StartupCase{"CatalanDevice", Env{{"LANG", "ca_ES.UTF-8"}}, {}, "ca"},
        StartupCase{"LatvianDevice", Env{{"LANG", "lv_LV.UTF-8"}}, {}, "lv"},
        StartupCase{"BelarusianDevice", Env{{"LANG", "be_BY.UTF-8"}}, {}, "en"},
        StartupCase{"BelarusianAskingForRussianNext", Env{{"LANGUAGE", "be:ru"}, {"LANG", "be_BY.UTF-8"}}, {}, "ru"},
        StartupCase{"SerbianLatinDevice", Env{{"LANG", "sr_RS@latin"}}, {}, "en"},
        StartupCase{"SerbianAskingForCroatianNext", Env{{"LANGUAGE", "sr@latin:hr"}}, {}, "hr"},
        StartupCase{"CroatianDevice", Env{{"LANG", "hr_HR.UTF-8"}}, {}, "hr"},
        StartupCase{"UkrainianWithoutItsTableGetsEnglish", Env{{"LANG", "uk_UA.UTF-8"}}, {}, "en", Build::Normal,
                    {"en", "de", "ru"}},
        StartupCase{"TheListIsFollowedPastALanguageWithoutATable", Env{{"LANGUAGE", "uk:de:fr"}}, {}, "de",
                    Build::Normal, {"en", "de", "fr"}},
        StartupCase{"CatalanWithoutItsTableGetsEnglish", Env{{"LANG", "ca_ES.UTF-8"}}, {}, "en", Build::Normal,
                    {"en", "es"}},
        // Chinese by script and region.
        StartupCase{"ChineseWithoutScript", Env{{"LANG", "zh"}}, {}, "zh-Hans"},
        StartupCase{"ChineseMainland", Env{{"LANG", "zh_CN.UTF-8"}}, {}, "zh-Hans"},
        StartupCase{"ChineseTaiwan", Env{{"LANG", "zh_TW"}}, {}, "zh-Hant"},
        StartupCase{"ChineseHongKong", Env{{"LANG", "zh_HK.UTF-8"}}, {}, "zh-Hant"},
        StartupCase{"ChineseScriptTag", Env{{"LANG", "zh-Hant-MO"}}, {}, "zh-Hant"},
        // The two builds that force a language.
        StartupCase{"ChinaBuildTraditionalDevice", Env{{"LANG", "zh_TW.UTF-8"}}, {}, "zh-Hant", Build::China},
        StartupCase{"ChinaBuildGermanDevice", Env{{"LANG", "de_DE.UTF-8"}}, {}, "zh-Hans", Build::China},
        StartupCase{"ChinaBuildUnknownDevice", Env{{"LANG", "C"}}, {}, "zh-Hans", Build::China},
        StartupCase{"ArabicBuildGermanDevice", Env{{"LANG", "de_DE.UTF-8"}}, {}, "ar", Build::Arabic},
        StartupCase{"ArabicBuildAfterThePlayersPick", Env{{"LANG", "de_DE.UTF-8"}}, "de", "de", Build::Arabic},
        // The player's stored choice.
        StartupCase{"StoredChoiceWinsOverTheDevice", Env{{"LANG", "de_DE.UTF-8"}}, "fr", "fr"},
        StartupCase{"StoredCodeInCapitals", Env{{"LANG", "de_DE.UTF-8"}}, "EN", "en"},
        StartupCase{"StoredCodeInLowerCase", Env{}, "zh-hans", "zh-Hans"},
        StartupCase{"StoredBlankFollowsTheDevice", Env{{"LANG", "it_IT.UTF-8"}}, "  \t", "it"},
        StartupCase{"StoredEmptyFollowsTheDevice", Env{{"LANG", "it_IT.UTF-8"}}, "", "it"},
        StartupCase{"StoredUnknownCode", Env{{"LANG", "de_DE.UTF-8"}}, "xx", "en"},
        StartupCase{"StoredPlatformLocaleName", Env{{"LANG", "de_DE.UTF-8"}}, "de_DE@euro", "en"},
        StartupCase{"StoredC", Env{{"LANG", "de_DE.UTF-8"}}, "C", "en"},
        StartupCase{"StoredPosix", Env{{"LANG", "de_DE.UTF-8"}}, "POSIX", "en"},
        StartupCase{"StoredBrazilWithUnderscore", Env{}, "pt_BR", "en"},
        StartupCase{"StoredTaiwanWithUnderscore", Env{}, "zh_TW", "en"},
        StartupCase{"StoredSerbianLatin", Env{}, "sr@latin", "en"},
        // Device locales as Linux writes them, good and bad.
        StartupCase{"DeviceUnknownLanguage", Env{{"LANG", "xx"}}, {}, "en"},
        StartupCase{"DeviceLanguageBeyondTheTable", Env{{"LANG", "hi_IN.UTF-8"}}, {}, "en"},
        StartupCase{"DeviceEuroModifier", Env{{"LANG", "de_DE@euro"}}, {}, "de"},
        StartupCase{"DeviceC", Env{{"LANG", "C"}}, {}, "en"},
        StartupCase{"DevicePosix", Env{{"LC_ALL", "POSIX"}}, {}, "en"},
        StartupCase{"DeviceCUtf8", Env{{"LANG", "C.UTF-8"}}, {}, "en"},
        StartupCase{"DeviceEmpty", Env{{"LANG", ""}}, {}, "en"}, StartupCase{"DeviceNothingSet", Env{}, {}, "en"},
        StartupCase{"DeviceGarbage", Env{{"LANG", "!!@@..__"}}, {}, "en"},
        StartupCase{"DeviceWordInsteadOfCode", Env{{"LANG", "english"}}, {}, "en"},
        StartupCase{"DeviceBrazil", Env{{"LANG", "pt_BR.UTF-8"}}, {}, "pt"},
        StartupCase{"DeviceSerbianLatin", Env{{"LANG", "sr@latin"}}, {}, "en"},
        StartupCase{"DeviceSerbian", Env{{"LANG", "sr_RS.UTF-8"}}, {}, "en"},
        StartupCase{"DeviceBosnian", Env{{"LANG", "bs_BA.UTF-8"}}, {}, "en"},
        StartupCase{"DeviceNorwegianBokmal", Env{{"LANG", "nb_NO.UTF-8"}}, {}, "no"},
        StartupCase{"DeviceNorwegianNynorsk", Env{{"LANG", "nn_NO.UTF-8"}}, {}, "no"},
        StartupCase{"DeviceOldHebrewCode", Env{{"LANG", "iw_IL.UTF-8"}}, {}, "he"},
        StartupCase{"DeviceOldIndonesianCode", Env{{"LANG", "in_ID"}}, {}, "id"},
        StartupCase{"DeviceJapaneseEuc", Env{{"LANG", "ja_JP.eucJP"}}, {}, "ja"},
        StartupCase{"DeviceTagWithDash", Env{{"LANG", "de-AT"}}, {}, "de"},
        StartupCase{"DeviceWithSpaces", Env{{"LANG", " sv_SE.UTF-8 "}}, {}, "sv"},
        // Which variable speaks for the device.
        StartupCase{"LanguageListFirstKnownEntry", Env{{"LANGUAGE", "xx:sv:de"}, {"LANG", "de_DE.UTF-8"}}, {}, "sv"},
        StartupCase{"LanguageListBeatsLang", Env{{"LANGUAGE", "fr"}, {"LANG", "de_DE.UTF-8"}}, {}, "fr"},
        StartupCase{"LanguageListIgnoredInTheCLocale", Env{{"LANGUAGE", "fr"}, {"LC_ALL", "C"}}, {}, "en"},
        StartupCase{"LanguageListWithoutAKnownEntry", Env{{"LANGUAGE", "xx::C"}, {"LANG", "fi_FI.UTF-8"}}, {}, "fi"},
        StartupCase{"LcAllBeatsLang", Env{{"LC_ALL", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}, "it"},
        StartupCase{"LcMessagesBeatsLang", Env{{"LC_MESSAGES", "sv_SE.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, {}, "sv"},
        StartupCase{"EmptyLcAllCountsAsUnset", Env{{"LC_ALL", ""}, {"LANG", "da_DK.UTF-8"}}, {}, "da"},
        StartupCase{"CLcAllBeatsLang", Env{{"LC_ALL", "C"}, {"LANG", "de_DE.UTF-8"}}, {}, "en"},
        // Locales the build does not have.
        StartupCase{
            "DeviceLanguageWithoutItsLocale", Env{{"LANG", "de_DE.UTF-8"}}, {}, "en", Build::Normal, {"en", "fr"}},
        StartupCase{"NeitherTheLanguageNorEnglish", Env{{"LANG", "ja_JP.UTF-8"}}, {}, "", Build::Normal, {"de", "fr"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupLocaleTest, TwoLocalesDifferingOnlyInLetterCaseAreAConfigurationError) {
    // The stored "en" fits two entries of the list below once case is ignored. The selector throws
    // rather than pick one of them.
    Store("en");
    DeviceLanguageLocaleSelector selector(Device({}));
    EXPECT_THROW((void)selector.GetStartupLocale(Locales({"en", "de", "EN"})), Engine::InvalidOperationException);

    // The start-up choice logs the failure and falls back.
    LocalizationSettings::SetAvailableLocales(Locales({"de", "en", "EN"}));
    // Replaces the selectors before SelectedLocale is asked, since that call makes the choice. It
    // has to absorb the exception that the direct call above lets through.
    LocalizationSettings::StartupLocaleSelectors() = {std::make_shared<DeviceLanguageLocaleSelector>(Device({}))};
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("en"));
}

TEST_F(StartupLocaleTest, LogsTheDeviceLanguageAndTheChoice) {
    LogRecorder log;
    DeviceLanguageLocaleSelector selector(Device({{"LANG", "uk_UA.UTF-8"}}));
    (void)selector.GetStartupLocale(LocalizationSettings::AvailableLocales());
    std::vector<std::string> messages;
    for (const auto& line : log.lines)
        messages.push_back(line.message);
    // The whole list is compared, so an extra message, a missing one or a different order fails.
    // The device's language is logged before the choice.
    EXPECT_EQ(messages, (std::vector<std::string>{"[StartupLocaleSelector] Application System Language is Ukrainian",
                                                  "[StartupLocaleSelector]: selected locale: uk"}));
}

TEST_F(StartupLocaleTest, OnLoadTheDeviceSelectorAloneDecides) {
    // A selector that is there beforehand, so the test can tell replacing the list from adding to
    // it.
    LocalizationSettings::StartupLocaleSelectors() = {std::make_shared<CommandLineLocaleSelector>("de")};
    DeviceLanguageLocaleSelector::InitializeOnLoad();
    const auto& selectors = LocalizationSettings::StartupLocaleSelectors();
    ASSERT_EQ(selectors.size(), 1u);
    // The size alone would also fit the old command line selector, so the type of the one that
    // remains is checked too.
    EXPECT_NE(dynamic_cast<DeviceLanguageLocaleSelector*>(selectors[0].get()), nullptr);
}

TEST_F(StartupLocaleTest, AnArabicBuildFollowsThePickOnEveryLaterStart) {
    // One start of the game: Reset forgets the chosen locale and the selector is built anew, while
    // the preference store carries over as it would between runs.
    const auto start = [] {
        LocalizationSettings::Reset();
        LocalizationSettings::StartupLocaleSelectors() = {
            std::make_shared<DeviceLanguageLocaleSelector>(Device({{"LANG", "en_US.UTF-8"}}, Build::Arabic))};
        return LocalizationSettings::SelectedLocale().Code();
    };
    EXPECT_EQ(start(), "ar");
    // The second start gives ar again, so the forced language of the first one doesn't turn into
    // something else later.
    EXPECT_EQ(start(), "ar");
    // After a pick the build no longer forces Arabic, and the English device has no say either.
    Store("he");
    EXPECT_EQ(start(), "he");
    EXPECT_EQ(start(), "he");
}

// Every language of the device table has its own string table, but Belarusian (which
// has none yet) and Chinese without a script (read as Simplified); no table is left
// without a language.
TEST_F(StartupLocaleTest, EveryLanguageOfTheDeviceTableHasAGameLocale) {
    std::set<std::string> codes;
    // Walks the enumeration by number. This needs values without gaps from 0 and Unknown as the
    // last one: a language placed after Unknown would be left out.
    for (int value = 0; value < static_cast<int>(SystemLanguage::Unknown); ++value) {
        const auto language = static_cast<SystemLanguage>(value);
        if (language == SystemLanguage::Belarusian || language == SystemLanguage::Chinese) continue;
        // Both sets are put in lower case, so a different spelling such as zh-Hans and zh-hans
        // doesn't count as a difference. A set also merges languages that share a code.
        codes.insert(Engine::ToLowerAscii(DeviceLanguageLocaleSelector::CodeOf(language)));
    }
    std::set<std::string> available;
    for (const auto& locale : LocalizationSettings::AvailableLocales())
        available.insert(Engine::ToLowerAscii(locale.Code()));
    // Equality works both ways: it fails for a language without a locale and for a locale that no
    // language leads to. Adding one therefore means adding the other.
    EXPECT_EQ(codes, available);
}

TEST_F(StartupLocaleTest, ATestersLanguageOverridesEverythingAndIsNotStored) {
    // Three rivals are set up: fr is stored, the device is Russian and the build forces Arabic.
    // The expected zh-Hans can come from none of them.
    Store("fr");
    LocalizationSettings::StartupLocaleSelectors() = {
        std::make_shared<DeviceLanguageLocaleSelector>(Device({{"LANG", "ru_RU.UTF-8"}}, Build::Arabic))};
    // Called after the list is assigned, because the assignment would otherwise throw the
    // installed selector away. The tester's code may use an underscore and lower case: zh_hans
    // finds zh-Hans.
    CommandLineLocaleSelector::Install("zh_hans");
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("zh-Hans"));
    // The player's fr is still stored, so the next start without a tester's language goes back to
    // it.
    EXPECT_EQ(Engine::EncryptedPreferences::GetString(DeviceLanguageLocaleSelector::SelectedLocaleCodeKey), "fr");
}

TEST_F(StartupLocaleTest, ATestersUnknownLanguageIsWarnedAboutAndLeavesTheChoiceToTheOthers) {
    LogRecorder log;
    LocalizationSettings::StartupLocaleSelectors() = {
        std::make_shared<DeviceLanguageLocaleSelector>(Device({{"LANG", "ru_RU.UTF-8"}}))};
    // No locale has this code, so the installed selector gives no answer and the device's Russian
    // is chosen next.
    CommandLineLocaleSelector::Install("klingon");
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("ru"));
    // Exactly one warning is expected, found by the rejected argument and by zh-Hans, one of the
    // codes a tester could have given.
    EXPECT_EQ(log.Warnings({"--language klingon", "zh-Hans"}).size(), 1u);
}

} // namespace
} // namespace Hollowpine::Tests
