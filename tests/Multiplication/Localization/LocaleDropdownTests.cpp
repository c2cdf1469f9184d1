/*
 * Checks the language menu: its order, the entry shown at the start and what picking a language
 * sets off. The fixture selects German, then builds a dropdown with a LocaleDropdown component
 * tied to a settings variable. The tests pick entries by position through IndexOf and then look at
 * the selected locale, the stored code and the reported event.
 */
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Settings/SettingsStringVariable.h"
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"
#include "Multiplication/Localization/LocaleDropdown.h"
#include "Multiplication/Localization/LocaleExtensions.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Engine::Locale;
using Engine::LocalizationSettings;
using Multiplication::Localization::LocaleDropdown;
using Multiplication::Localization::LocaleExtensions;

class LocaleDropdownTest : public SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        // The locale settings are static, so they are reset before and after each test. German
        // must be selected before the frame that starts the menu, for the menu to show it.
        LocalizationSettings::Reset();
        LocalizationSettings::SetSelectedLocale(Locale("de"));
        code = std::make_shared<Infrastructure::Settings::SettingsStringVariable>();
        code->settingsKeyName = Multiplication::Localization::DeviceLanguageLocaleSelector::SelectedLocaleCodeKey;
        auto& canvas = Engine::Ui::CreateCanvas("Settings");
        list = &Engine::Ui::CreateDropdown(canvas, "Languages", {}, {0, 0}, {500, 80});
        menu = &list->GetSceneObject().AddComponent<LocaleDropdown>();
        menu->dropdown = list;
        menu->localizationCode = code;
        // The dropdown was created with no options; this frame lets the component fill it, so its
        // fields have to be set by now.
        app.RunFrame();
    }
    void TearDown() override {
        LocalizationSettings::Reset();
        SceneTestWorld::TearDown();
    }
    [[nodiscard]] int IndexOf(const char* code) const {
        const auto& locales = menu->availableLocales;
        // A code that is not in the list gives the list's size, 40, and not -1.
        return static_cast<int>(std::find(locales.begin(), locales.end(), Locale(code)) - locales.begin());
    }

    std::shared_ptr<Infrastructure::Settings::SettingsStringVariable> code;
    Engine::Dropdown* list = nullptr;
    LocaleDropdown* menu = nullptr;
};

TEST_F(LocaleDropdownTest, ListsEveryLanguageByItsOwnNameInAlphabeticalOrder) {
    ASSERT_EQ(menu->availableLocales.size(), 40u);
    ASSERT_EQ(list->Options().size(), 40u);
    // Position i must mean the same language in both lists, because picking works by index.
    for (std::size_t i = 0; i < list->Options().size(); ++i)
        EXPECT_EQ(list->Options()[i], LocaleExtensions::GetDisplayName(menu->availableLocales[i]));
    EXPECT_EQ(list->Options().front(), "Afrikaans (af)");
    // Latin names before Greek and Cyrillic, Han last.
    EXPECT_LT(IndexOf("de"), IndexOf("el"));
    EXPECT_LT(IndexOf("el"), IndexOf("ru"));
    EXPECT_LT(IndexOf("ru"), IndexOf("zh-Hans"));
    EXPECT_LT(IndexOf("cs"), IndexOf("da")) << "Čeština sorts with C, not after Z";
}

TEST_F(LocaleDropdownTest, ShowsTheSelectedLanguage) {
    EXPECT_EQ(list->Value(), IndexOf("de"));
    EXPECT_EQ(list->captionText->GetText(), "Deutsch (de)");
}

TEST_F(LocaleDropdownTest, PickingALanguageReportsStoresAndSelectsItInThatOrder) {
    std::vector<std::string> order;
    // The checks run inside the handler because order counts: at this moment the code must already
    // be stored and the event reported. Looking afterwards could not tell which came first.
    auto selection = LocalizationSettings::SelectedLocaleChanged().Subscribe([&](const Locale& locale) {
        order.push_back("selected " + locale.Code());
        EXPECT_EQ(code->Value(), locale.Code()) << "stored before it is selected";
        EXPECT_EQ(analytics->Named("LanguageChanged").size(), 1u) << "reported before it is selected";
    });
    list->SetValue(IndexOf("zh-Hant"));
    EXPECT_EQ(order, std::vector<std::string>{"selected zh-Hant"});
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("zh-Hant"));
    EXPECT_EQ(Engine::EncryptedPreferences::GetString("App.SelectedLocaleCode"), "zh-Hant");
    const auto events = analytics->Named("LanguageChanged");
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].parameters.Find("language"), nullptr);
    EXPECT_EQ(*events[0].parameters.Find("language"), "Chinese (Traditional)");
    // The handler refers to locals of this test, so it has to go before they do.
    selection.Dispose();
}

TEST_F(LocaleDropdownTest, PickingTheShownLanguageDoesNothing) {
    // German is already shown, so the value does not change and nothing may be reported or stored.
    list->SetValue(IndexOf("de"));
    EXPECT_TRUE(analytics->Named("LanguageChanged").empty());
    EXPECT_FALSE(Engine::EncryptedPreferences::HasKey("App.SelectedLocaleCode"));
}

TEST_F(LocaleDropdownTest, StopsListeningWhenDeactivated) {
    menu->GetSceneObject().SetActive(false);
    app.RunFrame();
    list->SetValue(IndexOf("fi"));
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("de"));
    EXPECT_TRUE(analytics->Named("LanguageChanged").empty());
}

TEST_F(LocaleDropdownTest, RefusesAnIndexOutsideTheMenu) {
    // With 40 languages the valid indexes are 0 to 39, so 40 is the first one past the end.
    EXPECT_THROW(menu->LocaleSelected(40), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(menu->LocaleSelected(-1), Engine::ArgumentOutOfRangeException);
}

} // namespace
} // namespace Hollowpine::Tests
