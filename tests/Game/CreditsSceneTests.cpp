/*
 * Runs the credits screen in the application loop and checks what it shows, how it is reached and
 * where its ways back lead. Each walk loads a scene by name, runs frames, taps objects by their
 * path and waits for the expected scene. The fixture registers the scenes before a test loads one
 * and puts back the content folder that one test redirects. Expected headings and lines come from
 * the credits file and the string tables, not from copies here.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Game/Scenes/CreditsScene.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LevelScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/ParentsScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/UI/Parents/ParentGatePanel.h"
#include "tests/Game/SceneTest.h"
#include "tests/Game/TapWhenReady.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace Hollowpine;
using Multiplication::App::Player::GameState;
using Multiplication::App::Problems::Configuration::TextResources;

class CreditsSceneTest : public Tests::SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        Engine::Input::Install();
        Game::RegisterLoadingScene();
        Game::RegisterLevelListScene();
        Game::RegisterCreditsScene();
        Game::RegisterParentsScene();
    }
    void TearDown() override {
        // The content folder is static state that outlives a test. Resetting it here, not at the
        // end of the test that changes it, means a failed ASSERT there cannot skip the reset.
        TextResources::SetContentFolder(HP_CONTENT_DIR);
        SceneTest::TearDown();
    }

    static std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto& root : Engine::SceneManager::ActiveScene().RootObjects())
            for (auto* text : root->GetComponentsInChildren<Engine::Text>())
                texts.push_back(text->GetText());
        return texts;
    }
    // The short side of an object's rectangle on the 1920 x 1080 canvas.
    static float ShortSide(Engine::SceneObject& object) {
        // The object must have a RectTransform, as the result is used unchecked. A 300 x 110
        // button gives 110.
        const auto size = object.GetComponent<Engine::RectTransform>()->Size();
        return std::min(size.x, size.y);
    }
    // Once the screen has had its first frame (its buttons listen from then on).
    void PressWhenReady(const std::string& path) {
        app.RunFrame();
        Game::Testing::TapWhenReady(app, path, 10.0);
    }
    // A gate that was never built and one that is merely inactive both count as not shown.
    static bool GateShown() {
        auto* gate = Find(Gate);
        return gate && gate->ActiveInHierarchy();
    }
    // A grown-up's year of birth, key by key.
    void PassTheGate() {
        using Multiplication::App::UI::Parents::ParentGatePanel;
        // The gate and its panel are looked up again on each check, since either may not exist
        // yet. A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(app.RunUntil(
            [] {
                auto* gate = Find(Gate);
                auto* panel = gate ? gate->GetComponentInChildren<ParentGatePanel>() : nullptr;
                return panel && panel->WaitingForUserInput();
            },
            5.0));
        // Counted back from the panel's own year, so the age stays the same whenever the tests
        // run: 2024 gives 1994, typed as Digit1, Digit9, Digit9, Digit4.
        const std::string year = std::to_string(ParentGatePanel::LocalYear() - 30);
        for (const char digit : year)
            PressWhenReady(std::string(Gate) + "/Panel/Digit" + digit);
    }

    static constexpr const char* Gate = "ProtectedSceneGuard/ParentGate/Content";

};

TEST_F(CreditsSceneTest, ShowsEveryLineOfTheCreditsFile) {
    const auto credits = Game::CreditsText::Load();
    ASSERT_TRUE(credits);
    // Keeps the loop below from passing on an empty list.
    ASSERT_GE(credits->entries.size(), 3u);
    Load(Game::CreditsSceneName);
    const auto shown = ShownTexts();
    auto isShown = [&](const std::string& text) { return std::find(shown.begin(), shown.end(), text) != shown.end(); };
    auto& strings = Engine::LocalizationSettings::Strings();
    const Engine::Locale english(Engine::StringDatabase::EnglishCode);
    EXPECT_TRUE(isShown(strings.GetString(english, Game::CreditsTable, "Title")));
    EXPECT_TRUE(isShown("Hollowpine Tables is made with the help of these free works."));
    for (const auto& entry : credits->entries) {
        SCOPED_TRACE(entry.heading);
        const auto heading = strings.GetString(english, Game::CreditsTable, entry.heading);
        // A result of table name, dot and key is taken as a missing entry. Without this check, a
        // screen showing that same fallback would pass the next line.
        EXPECT_NE(heading, std::string(Game::CreditsTable) + "." + entry.heading) << "the heading is in the tables";
        EXPECT_TRUE(isShown(heading));
        for (const auto& line : entry.lines)
            EXPECT_TRUE(isShown(line)) << line;
        // A link is optional; looking for an empty one would demand an empty text on the screen.
        if (!entry.link.empty()) {
            EXPECT_TRUE(isShown(entry.link));
        }
    }
    // The friends of the sections stand along the bottom of the panel.
    auto* friends = Find("CreditsCanvas/Panel/Friends");
    ASSERT_NE(friends, nullptr);
    // The count is exact, so adding or removing a friend means changing it here too.
    EXPECT_EQ(friends->Children().size(), 12u);
}

// In Arabic and Hebrew the headings run right to left; the works' own names, licences and
// addresses stay as they are written ("FluidR3_GM", "1.1", "https://...").
TEST_F(CreditsSceneTest, NamesAndAddressesReadAsWrittenInRightToLeftLanguages) {
    for (const char* code : {"ar", "he"}) {
        SCOPED_TRACE(code);
        Engine::LocalizationSettings::SetSelectedLocale(Engine::Locale(code));
        // With Eastern digits on, a line wrongly treated as right-to-left could have its digits
        // changed, and the comparison with GetText below would catch it.
        Engine::RightToLeftText::SetUseEastArabicNumbers(true);
        Load(Game::CreditsSceneName);
        app.RunFrames(2);
        int lines = 0;
        for (auto* text : Find("CreditsCanvas/Panel")->GetComponentsInChildren<Engine::Text>()) {
            const std::string& name = text->GetSceneObject().Name();
            // rfind from position 0 tests for a prefix: "Line1" matches, "Headline" does not.
            // Texts with other names are expected to run right to left.
            const bool asWritten = name.rfind("Line", 0) == 0 || name == "Link";
            EXPECT_EQ(text->rightToLeft, !asWritten) << name << ": " << text->GetText();
            if (asWritten) {
                ++lines;
                EXPECT_EQ(text->DisplayedText(), text->GetText());
            }
        }
        EXPECT_GE(lines, 6);
        // Both settings are static, so each turn puts them back before the next language. The
        // checks above are EXPECTs, so a failed one does not skip this.
        Engine::RightToLeftText::SetUseEastArabicNumbers(false);
        Engine::LocalizationSettings::Reset();
    }
}

TEST_F(CreditsSceneTest, ReachedFromTheParentsSectionAndLeftForItByTheBackButtonOrEscape) {
    Load(Game::ParentsSceneName);
    app.RunFrame();
    PressWhenReady("ParentsCanvas/HelpPanel/CreditsButton");
    ASSERT_TRUE(ReachesScene(Game::CreditsSceneName));
    EXPECT_FALSE(GateShown()) << "inside the gate already";

    auto* back = Find("CreditsCanvas/BackButton");
    ASSERT_NE(back, nullptr);
    EXPECT_GE(ShortSide(*back), 105.0f);
    PressWhenReady("CreditsCanvas/BackButton");
    ASSERT_TRUE(ReachesScene(Game::ParentsSceneName));
    EXPECT_FALSE(GateShown());

    PressWhenReady("ParentsCanvas/HelpPanel/CreditsButton");
    ASSERT_TRUE(ReachesScene(Game::CreditsSceneName));
    // The key is injected once and, unlike a tap, does not wait for a button, so the new scene
    // first gets a moment to run.
    app.RunFor(0.2);
    Engine::Input::InjectKey(Engine::Key::Escape);
    EXPECT_TRUE(ReachesScene(Game::ParentsSceneName));
}

TEST_F(CreditsSceneTest, FromTheLevelListTheCreditsStandBehindTheGateAndLeadBackToTheList) {
    Load(Game::LevelListSceneName);
    auto* open = Find("LevelListCanvas/CreditsButton");
    ASSERT_NE(open, nullptr);
    EXPECT_GE(ShortSide(*open), 105.0f) << "big enough for a child's finger";
    PressWhenReady("LevelListCanvas/CreditsButton");
    ASSERT_TRUE(app.RunUntil([] { return GateShown(); }, 5.0));
    // The gate opens over the list; the scene may change only after the year is typed.
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::LevelListSceneName);
    PassTheGate();
    ASSERT_TRUE(ReachesScene(Game::CreditsSceneName));

    // The same button led to the parents' section in the test above: the way back depends on where
    // the credits were opened from.
    PressWhenReady("CreditsCanvas/BackButton");
    EXPECT_TRUE(ReachesScene(Game::LevelListSceneName));
}

// No scene opened the credits here, so the parents' section is the fallback.
TEST_F(CreditsSceneTest, OpenedAsTheFirstScreenTheBackKeyLeadsToTheParentsSection) {
    Load(Game::CreditsSceneName);
    app.RunFrame();
    Engine::Input::InjectKey(Engine::Key::Escape);
    EXPECT_TRUE(ReachesScene(Game::ParentsSceneName));
}

TEST_F(CreditsSceneTest, MissingOrBrokenCreditsFileShowsTheScreenWithoutEntries) {
    const auto folder = std::filesystem::path(HP_TEST_DATA_DIR) / "credits-broken";
    std::filesystem::create_directories(folder / "Credits");
    TextResources::SetContentFolder(folder.string());
    // The folder stays on disk between runs and may still hold a file from a run that stopped
    // early. Removing a file that is not there is no error.
    std::filesystem::remove(folder / "Credits" / "credits.json");
    EXPECT_FALSE(Game::CreditsText::Load()) << "missing";

    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. Opening it again below replaces the content.
    std::ofstream(folder / "Credits" / "credits.json") << "[\"not\", \"an object\"]";
    EXPECT_FALSE(Game::CreditsText::Load()) << "not an object";

    std::ofstream(folder / "Credits" / "credits.json")
        << R"({"entries": [{"heading": 7, "lines": "x"}]})";
    const auto odd = Game::CreditsText::Load();
    ASSERT_TRUE(odd);
    // The entry itself is kept although its fields have wrong types. ASSERT, because entries[0] is
    // read next.
    ASSERT_EQ(odd->entries.size(), 1u);
    EXPECT_EQ(odd->entries[0].heading, "") << "a field of the wrong type keeps its default";
    EXPECT_TRUE(odd->entries[0].lines.empty());

    std::filesystem::remove(folder / "Credits" / "credits.json");
    Load(Game::CreditsSceneName);
    EXPECT_NE(Find("CreditsCanvas/BackButton"), nullptr) << "the way back is there all the same";
    // A mistyped path would pass as well, so this must follow the name the scene gives its
    // entries.
    EXPECT_EQ(Find("CreditsCanvas/Panel/Entry1"), nullptr);
}

} // namespace
