/*
 * Checks that the game state follows the selected locale, both for the text direction and for the
 * choice between Western and Eastern Arabic digits. The fixture selects Arabic and then connects a
 * LocalizationSelectedLocale to GameState; the tests change the locale through
 * LocalizationSettings and read the outcome from GameState or from the stored preference. The last
 * tests reset the settings and run LocalizationStartup, which chooses the locale itself. Settings,
 * preferences and game state are global, so the fixture prepares and clears them around each test.
 */
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "Multiplication/Localization/LocalizationSelectedLocale.h"
#include "Multiplication/Localization/LocalizationStartup.h"
#include "tests/Engine/Localization/LocalizationTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;
using Multiplication::App::Player::GameNumbersFormat;
using Multiplication::App::Player::GameState;

class LocalizationSelectedLocaleTest : public LocalizationTest {
  protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Engine::Preferences::SetCurrent(std::make_shared<Engine::MemoryPreferenceStore>());
        GameState::ForgetAll();
        // Arabic is selected before GameState is connected on the next line, so connecting meets a
        // locale that is already in place and not a change of language.
        LocalizationSettings::SetSelectedLocale(Locale("ar"));
        GameState::UseLocalization(std::make_shared<Multiplication::Localization::LocalizationSelectedLocale>());
    }
    void TearDown() override {
        // GameState lets go of the localization and of its values before the preference store is
        // taken away.
        GameState::UseLocalization(nullptr);
        GameState::ForgetAll();
        Engine::Preferences::SetCurrent(nullptr);
        LocalizationTest::TearDown();
    }
};

TEST_F(LocalizationSelectedLocaleTest, TheGameStateSeesTheSelectedLocale) {
    EXPECT_TRUE(GameState::IsRTLLanguage());
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    EXPECT_TRUE(GameState::IsRTLLanguage());
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    EXPECT_FALSE(GameState::IsRTLLanguage());
}

TEST_F(LocalizationSelectedLocaleTest, LeavingArabicSetsWesternDigitsButSubscribingDoesNot) {
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::EastArabic)
        << "the locale selected already is not a change";
    // Hebrew is written right to left too, so the reset is shown to depend on leaving Arabic and
    // not on the text direction.
    LocalizationSettings::SetSelectedLocale(Locale("he"));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
}

// Eastern digits stored by an Arabic run, then a run in another language.
class StoredEasternDigitsTest : public LocalizationSelectedLocaleTest,
                                public ::testing::WithParamInterface<std::pair<const char*, GameNumbersFormat>> {};

TEST_P(StoredEasternDigitsTest, ApplyInArabicOnlyAndStayStoredUntilTheLanguageChanges) {
    // Written straight to the store, not through NumbersFormat(), as if an earlier run had left it
    // there.
    Engine::Preferences::Current().SetString(GameState::NumbersFormatKey, "EastArabic");
    // Selected before this test first reads NumbersFormat(), so it counts as the language of the
    // start. In the "en" row the value then reads Normal while the store still holds EastArabic.
    LocalizationSettings::SetSelectedLocale(Locale(GetParam().first));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GetParam().second);
    EXPECT_EQ(Engine::Preferences::Current().GetString(GameState::NumbersFormatKey), "EastArabic")
        << "starting in a language writes nothing";
    // This change comes after the value was read, so it reaches the store as well: EastArabic
    // becomes Normal there, even in the "en" and "he" rows, where the value was Normal already.
    LocalizationSettings::SetSelectedLocale(Locale("fr"));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
    EXPECT_EQ(Engine::Preferences::Current().GetString(GameState::NumbersFormatKey), "Normal")
        << "a change of language ends the choice";
}

TEST_F(LocalizationSelectedLocaleTest, BackInArabicTheStoredDigitsApplyAgain) {
    Engine::Preferences::Current().SetString(GameState::NumbersFormatKey, "EastArabic");
    LocalizationSettings::SetSelectedLocale(Locale("en"));
    ASSERT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::Normal);
    // Entering Arabic differs from entering French in the test above: the stored EastArabic
    // survives the change and is applied.
    LocalizationSettings::SetSelectedLocale(Locale("ar"));
    EXPECT_EQ(GameState::NumbersFormat().Value(), GameNumbersFormat::EastArabic);
}

INSTANTIATE_TEST_SUITE_P(Languages, StoredEasternDigitsTest,
                         ::testing::Values(std::pair{"ar", GameNumbersFormat::EastArabic},
                                           std::pair{"en", GameNumbersFormat::Normal},
                                           std::pair{"he", GameNumbersFormat::Normal}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(LocalizationSelectedLocaleTest, OnlyAKnownTestersLanguageIsForThisRunOnly) {
    using Multiplication::Localization::LocalizationStartup;
    // Drops the Arabic chosen in SetUp, so that InitializeOnLoad has a choice to make. The same is
    // needed before each further start in this test.
    LocalizationSettings::Reset();
    LocalizationStartup::InitializeOnLoad("ar");
    EXPECT_TRUE(LocalizationStartup::LanguageIsForThisRunOnly());
    LocalizationSettings::Reset();
    LocalizationStartup::InitializeOnLoad("xx");
    EXPECT_FALSE(LocalizationStartup::LanguageIsForThisRunOnly()) << "an unknown code leaves the choice to the player's";
    LocalizationSettings::Reset();
    LocalizationStartup::InitializeOnLoad("");
    EXPECT_FALSE(LocalizationStartup::LanguageIsForThisRunOnly());
}

TEST_F(LocalizationSelectedLocaleTest, TheStartChoosesTheLocaleAtOnceWithTheTestersLanguageFirst) {
    LocalizationSettings::Reset();
    // Removes the connection made in SetUp, so the direction read below depends on the one
    // InitializeOnLoad makes.
    GameState::UseLocalization(nullptr);
    // French is the rival choice. It is written left to right, so if it won over the tester's
    // language, the direction check would fail along with the locale check.
    Engine::EncryptedPreferences::SetString(
        Multiplication::Localization::DeviceLanguageLocaleSelector::SelectedLocaleCodeKey, "fr");
    // The code is matched without regard to case: "HE" selects he.
    Multiplication::Localization::LocalizationStartup::InitializeOnLoad("HE");
    ASSERT_EQ(LocalizationSettings::StartupLocaleSelectors().size(), 2u);
    EXPECT_TRUE(GameState::IsRTLLanguage()) << "the game state follows the chosen locale";
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("he"));
}

TEST_F(LocalizationSelectedLocaleTest, WithoutATestersLanguageTheStoredChoiceDecides) {
    LocalizationSettings::Reset();
    Engine::EncryptedPreferences::SetString(
        Multiplication::Localization::DeviceLanguageLocaleSelector::SelectedLocaleCodeKey, "fr");
    // An empty code means that no tester's language was given, so the stored fr decides.
    Multiplication::Localization::LocalizationStartup::InitializeOnLoad("");
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("fr"));
    EXPECT_FALSE(GameState::IsRTLLanguage());
}

} // namespace
} // namespace Hollowpine::Tests
