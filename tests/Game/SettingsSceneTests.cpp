#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/SettingsScene.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Localization/LocaleDropdown.h"
#include "tests/Game/SceneTest.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
using Engine::LocalizationSettings;
using Engine::Locale;

class SettingsSceneTest : public Tests::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        LocalizationSettings::Reset();
        LocalizationSettings::SetSelectedLocale(Locale("en"));
        Engine::Input::Install();
        Game::RegisterLoadingScene();
        Game::RegisterLevelListScene();
        Game::RegisterSettingsScene();
    }
    void TearDown() override {
        LocalizationSettings::Reset();
        SceneTest::TearDown();
    }
    static std::string TextOf(const std::string& path) {
        auto* object = Find(path);
        auto* text = object ? object->GetComponentInChildren<Engine::Text>(true) : nullptr;
        return text ? text->GetText() : "(no text at " + path + ")";
    }

};

TEST_F(SettingsSceneTest, TheLevelListFollowsTheChosenLanguageAtOnce) {
    Load(Game::LevelListSceneName);
    EXPECT_EQ(TextOf("LevelListCanvas/TitlePanel/Title"), "Choose a level");
    EXPECT_EQ(TextOf("LevelListCanvas/CreditsButton"), "Credits");
    EXPECT_EQ(TextOf("LevelListCanvas/SettingsButton"), "Settings");

    LocalizationSettings::SetSelectedLocale(Locale("de"));
    EXPECT_EQ(TextOf("LevelListCanvas/TitlePanel/Title"), "Wähle ein Level");
    EXPECT_EQ(TextOf("LevelListCanvas/SettingsButton"), "Einstellungen");
    LocalizationSettings::SetSelectedLocale(Locale("fr"));
    EXPECT_EQ(TextOf("LevelListCanvas/SettingsButton"), "Réglages");
}

TEST_F(SettingsSceneTest, ReachedFromTheLevelListAndLeftByTheBackButtonOrEscape) {
    Load(Game::LevelListSceneName);
    auto* open = Find("LevelListCanvas/SettingsButton");
    ASSERT_NE(open, nullptr);
    const auto size = open->GetComponent<Engine::RectTransform>()->Size();
    EXPECT_GE(std::min(size.x, size.y), 105.0f) << "big enough for a child's finger";
    app.RunFrame();
    open->GetComponent<Engine::Button>()->Press();
    ASSERT_TRUE(ReachesScene(Game::SettingsSceneName));

    auto* back = Find("SettingsCanvas/BackButton");
    ASSERT_NE(back, nullptr);
    app.RunFrame();
    back->GetComponent<Engine::Button>()->Press();
    ASSERT_TRUE(ReachesScene(Game::LevelListSceneName));

    Load(Game::SettingsSceneName);
    app.RunFrame();
    Engine::Input::InjectKey(Engine::Key::Escape);
    EXPECT_TRUE(ReachesScene(Game::LevelListSceneName));
}

TEST_F(SettingsSceneTest, ChoosingALanguageStoresItAndEveryTextChanges) {
    Load(Game::SettingsSceneName);
    app.RunFrame();
    EXPECT_EQ(TextOf("SettingsCanvas/TitlePanel/Title"), "Settings");
    EXPECT_EQ(TextOf("SettingsCanvas/Panel/LanguageCaption"), "Language");
    auto* object = Find("SettingsCanvas/Panel/LanguageMenu");
    ASSERT_NE(object, nullptr);
    auto* menu = object->GetComponent<Multiplication::Localization::LocaleDropdown>();
    auto* list = object->GetComponent<Engine::Dropdown>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Options().size(), menu->availableLocales.size());
    const auto german = std::find(menu->availableLocales.begin(), menu->availableLocales.end(), Locale("de"));
    ASSERT_NE(german, menu->availableLocales.end());
    const auto index = static_cast<int>(german - menu->availableLocales.begin());
    EXPECT_EQ(list->Options()[static_cast<std::size_t>(index)].rfind("Deutsch", 0), 0u) << "under its own name";

    list->SetValue(index);
    EXPECT_EQ(Engine::EncryptedPreferences::GetString("App.SelectedLocaleCode"), "de");
    EXPECT_EQ(LocalizationSettings::SelectedLocale(), Locale("de"));
    EXPECT_EQ(TextOf("SettingsCanvas/TitlePanel/Title"), "Einstellungen");
    EXPECT_EQ(TextOf("SettingsCanvas/Panel/LanguageCaption"), "Sprache");
}

// The open list of every language leaves the screen's title and back button seen.
TEST_F(SettingsSceneTest, TheOpenLanguageListLeavesTheTitleRowFree) {
    Load(Game::SettingsSceneName);
    app.RunFrame();
    auto* list = Find("SettingsCanvas/Panel/LanguageMenu")->GetComponent<Engine::Dropdown>();
    list->Show();
    app.RunFrame();
    const auto items = list->ItemObjects();
    ASSERT_GT(items.size(), 30u);
    float highest = -1e9f;
    for (auto* item : items)
        for (const auto corner : item->GetComponent<Engine::RectTransform>()->CanvasCorners())
            highest = std::max(highest, corner.y);
    for (const char* below : {"SettingsCanvas/TitlePanel", "SettingsCanvas/BackButton"}) {
        float bottom = 1e9f;
        for (const auto corner : Find(below)->GetComponent<Engine::RectTransform>()->CanvasCorners())
            bottom = std::min(bottom, corner.y);
        EXPECT_LE(highest, bottom) << below;
    }
}

} // namespace
