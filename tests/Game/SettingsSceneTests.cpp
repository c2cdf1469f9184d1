/*
 * Checks how the level list and the settings screen follow the chosen language, and how the player
 * gets into the settings and out again. Each test loads a scene, acts on it by taps, a key, the
 * dropdown or a change of locale, and then reads back texts, stored values or widget positions.
 * The selected locale is state shared by the whole process, so the fixture resets it before and
 * after each test. Taps and keys come after at least one frame, because the screen's buttons do
 * not listen earlier.
 */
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
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/SettingsScene.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/Parents/ParentGatePanel.h"
#include "Multiplication/Localization/LocaleDropdown.h"
#include "tests/Game/SceneTest.h"
#include "tests/Game/TapWhenReady.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
using Engine::LocalizationSettings;
using Engine::Locale;

class SettingsSceneTest : public Tests::SceneTest {
  protected:
    // The base comes first, so the in-memory store and the key are in place before the locale is
    // touched. English is chosen explicitly because the tests compare exact English texts.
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
        // Reset while the test's own store is still installed; the base takes it away next.
        LocalizationSettings::Reset();
        SceneTest::TearDown();
    }
    // Looks in inactive children too. A missing object or text gives a sentence with the path, so
    // a failed comparison names the widget instead of dereferencing null.
    static std::string TextOf(const std::string& path) {
        auto* object = Find(path);
        auto* text = object ? object->GetComponentInChildren<Engine::Text>(true) : nullptr;
        return text ? text->GetText() : "(no text at " + path + ")";
    }
    // Once the screen has had its first frame (its buttons listen from then on).
    void PressWhenReady(const std::string& path) {
        app.RunFrame();
        Game::Testing::TapWhenReady(app, path, 10.0);
    }

    static constexpr const char* Gate = "ProtectedSceneGuard/ParentGate/Content";

};

TEST_F(SettingsSceneTest, TheLevelListFollowsTheChosenLanguageAtOnce) {
    Load(Game::LevelListSceneName);
    EXPECT_EQ(TextOf("LevelListCanvas/TitlePanel/Title"), "Choose a level");
    EXPECT_EQ(TextOf("LevelListCanvas/CreditsButton"), "Credits");
    EXPECT_EQ(TextOf("LevelListCanvas/SettingsButton"), "Settings");

    // No frame runs between the change and the checks, so the texts must change within this call.
    LocalizationSettings::SetSelectedLocale(Locale("de"));
    EXPECT_EQ(TextOf("LevelListCanvas/TitlePanel/Title"), "Wähle ein Level");
    EXPECT_EQ(TextOf("LevelListCanvas/SettingsButton"), "Einstellungen");
    LocalizationSettings::SetSelectedLocale(Locale("fr"));
    EXPECT_EQ(TextOf("LevelListCanvas/SettingsButton"), "Réglages");
}

TEST_F(SettingsSceneTest, ReachedFromTheLevelListBehindTheGateAndLeftForItByTheBackButton) {
    Load(Game::LevelListSceneName);
    auto* open = Find("LevelListCanvas/SettingsButton");
    ASSERT_NE(open, nullptr);
    const auto size = open->GetComponent<Engine::RectTransform>()->Size();
    // The shorter side counts: a button of 300 by 90 would fail.
    EXPECT_GE(std::min(size.x, size.y), 105.0f) << "big enough for a child's finger";
    PressWhenReady("LevelListCanvas/SettingsButton");
    ASSERT_TRUE(app.RunUntil(
        [] {
            // Looked up afresh on each poll; a gate that is not there yet counts as not open.
            auto* gate = Find(Gate);
            return gate && gate->ActiveInHierarchy();
        },
        5.0));
    using Multiplication::App::UI::Parents::ParentGatePanel;
    // An active gate may not take digits yet, so the panel itself is asked. The wait above has
    // established that Find(Gate) is not null.
    ASSERT_TRUE(app.RunUntil(
        [] {
            auto* panel = Find(Gate)->GetComponentInChildren<ParentGatePanel>();
            return panel && panel->WaitingForUserInput();
        },
        5.0));
    // Reckoned from the panel's own year, so the answer does not age. With a local year of 2031 it
    // is "1991", tapped as Digit1, Digit9, Digit9 and Digit1; no confirming tap follows.
    const std::string year = std::to_string(ParentGatePanel::LocalYear() - 40);
    for (const char digit : year)
        PressWhenReady(std::string(Gate) + "/Panel/Digit" + digit);
    ASSERT_TRUE(ReachesScene(Game::SettingsSceneName));

    PressWhenReady("SettingsCanvas/BackButton");
    ASSERT_TRUE(ReachesScene(Game::LevelListSceneName));
}

TEST_F(SettingsSceneTest, OpenedAsTheFirstScreenTheBackKeyLeadsToTheTitle) {
    // One empty object is enough, since only the active scene's name is checked.
    Engine::SceneManager::Register(Game::TitleSceneName, [](Engine::Scene& scene) { scene.CreateObject("TitleCanvas"); });
    // Loaded with no screen before it, so going back leads to the title and not to the level list
    // as in the test above.
    Load(Game::SettingsSceneName);
    app.RunFrame();
    Engine::Input::InjectKey(Engine::Key::Escape);
    EXPECT_TRUE(ReachesScene(Game::TitleSceneName));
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
    // Options and locales run in parallel: the position of a locale in availableLocales is the
    // dropdown value that selects it. If German is at position 4, SetValue(4) chooses it.
    ASSERT_EQ(list->Options().size(), menu->availableLocales.size());
    const auto german = std::find(menu->availableLocales.begin(), menu->availableLocales.end(), Locale("de"));
    ASSERT_NE(german, menu->availableLocales.end());
    const auto index = static_cast<int>(german - menu->availableLocales.begin());
    // Searching from the end with position 0 matches only at the start, so the option may carry
    // more text after the name.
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
    // With no items, highest would keep its starting value of -1e9 and the comparisons below would
    // pass without testing anything.
    ASSERT_GT(items.size(), 30u);
    float highest = -1e9f;
    for (auto* item : items)
        for (const auto corner : item->GetComponent<Engine::RectTransform>()->CanvasCorners())
            highest = std::max(highest, corner.y);
    // Canvas y grows upwards, so the list's highest corner may at most touch the lowest corner of
    // each widget: 380 against 400 passes, 410 does not.
    for (const char* below : {"SettingsCanvas/TitlePanel", "SettingsCanvas/BackButton"}) {
        float bottom = 1e9f;
        for (const auto corner : Find(below)->GetComponent<Engine::RectTransform>()->CanvasCorners())
            bottom = std::min(bottom, corner.y);
        EXPECT_LE(highest, bottom) << below;
    }
}

// The grid of languages is read the way the chosen language is: the first one at the top
// left and the rows filled rightwards, or in Arabic and Hebrew at the top right and leftwards.
class LanguageGridOrderTest : public SettingsSceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageGridOrderTest, StartsOnTheSideTheLanguageIsReadFrom) {
    const std::string code = GetParam();
    // Holds for the three codes given below; another left-to-right language would have to be
    // excluded here as well.
    const bool rightToLeft = code != "en";
    // Set before the load, so the screen is built in this language.
    LocalizationSettings::SetSelectedLocale(Locale(code));
    Load(Game::SettingsSceneName);
    app.RunFrames(2);
    auto* list = Find("SettingsCanvas/Panel/LanguageMenu")->GetComponent<Engine::Dropdown>();
    list->Show();
    app.RunFrame();
    const auto items = list->ItemObjects();
    ASSERT_GT(items.size(), 30u);
    const auto centre = [](Engine::SceneObject* item) {
        return item->GetComponent<Engine::RectTransform>()->CanvasCenter();
    };
    const Engine::Vector2 first = centre(items.front());
    // Starting from the first item's centre, the loop can only widen the range.
    float leftmost = first.x, rightmost = first.x, highest = first.y;
    for (auto* item : items) {
        leftmost = std::min(leftmost, centre(item).x);
        rightmost = std::max(rightmost, centre(item).x);
        highest = std::max(highest, centre(item).y);
    }
    // In a single column both sides would coincide, and the check of the first language's side
    // would pass for either direction.
    ASSERT_LT(leftmost + 1.0f, rightmost) << "more than one column";
    EXPECT_FLOAT_EQ(first.y, highest) << "the first language on the top row";
    EXPECT_FLOAT_EQ(first.x, rightToLeft ? rightmost : leftmost) << "the first language's side";
    // The language after the first column's last stands on the top row, one column on.
    std::size_t nextColumn = 1;
    while (nextColumn < items.size() && std::abs(centre(items[nextColumn]).x - first.x) < 1.0f) ++nextColumn;
    // The walk passes the items that share the first one's x, so the list runs down a column
    // before it moves on. With 12 rows, items 0 to 11 share it and nextColumn is 12.
    ASSERT_LT(nextColumn, items.size());
    EXPECT_FLOAT_EQ(centre(items[nextColumn]).y, highest);
    // The same step to the next column goes left in Arabic and Hebrew and right in English.
    if (rightToLeft)
        EXPECT_LT(centre(items[nextColumn]).x, first.x);
    else
        EXPECT_GT(centre(items[nextColumn]).x, first.x);
}

// The code itself serves as the test's name suffix, where GoogleTest accepts only letters, digits
// and underscores; a code such as "pt-BR" would need its hyphen removed.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageGridOrderTest, ::testing::Values("en", "ar", "he"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
