// The way into the game: the start-up scene opens the title; the start button asks for
// the game mode at the first start and leads to the story on the very first run, to the
// map afterwards; the story can be skipped; Escape asks before the game quits; the
// grown-ups' place is behind the gate whichever way it is asked for.
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Services/IAnalyticsService.h"
#include "Engine/Services/RecordingAnalyticsService.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/IntroScene.h"
#include "Game/Scenes/LevelListScene.h"
#include "Game/Scenes/LoadingScene.h"
#include "Game/Scenes/SceneNames.h"
#include "Game/Scenes/StartUpScene.h"
#include "Game/Scenes/StartUpSceneAssets.h"
#include "Game/Scenes/TitleScene.h"
#include "Game/Scenes/TitleSceneDialogs.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"
#include "SceneTest.h"
#include "TapWhenReady.h"

#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Infrastructure/Mobile/ScreenSleep.h"

#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
using Engine::Locale;
using Engine::LocalizationSettings;
using Multiplication::GameMode;
using Multiplication::App::Player::GameState;
using FirstStartModeChoice = Multiplication::App::UI::GameMode::GameModeSelectionDialog;

// Walks through the scenes as a player would, by taps and the back key. Scenes and dialogs need
// frames to arrive, so a step first waits for its target: ReachesScene for a scene, UntilOpen for
// a dialog, Tap for a button.
class ShellFlowTest : public Tests::SceneTest {
  protected:
    // English is chosen because the tests compare English texts such as "Skip" and expect its mode
    // x12. The recorder is in place before a scene loads, otherwise the start-up scene's
    // ApplicationInstalled event would be missed.
    void SetUp() override {
        SceneTest::SetUp();
        LocalizationSettings::Reset();
        LocalizationSettings::SetSelectedLocale(Locale("en"));
        analytics = std::make_shared<Engine::RecordingAnalyticsService>();
        Engine::Analytics::SetService(analytics);
        Engine::Input::Install();
        events = std::make_unique<Engine::EventSystem>();
        Game::RegisterLoadingScene();
        Game::RegisterStartUpScene();
        Game::RegisterTitleScene();
        Game::RegisterIntroScene();
        // The map's place in the flow, taken here by the level list.
        Engine::SceneManager::Register(Game::MapSceneName, Game::BuildLevelListScene);
        Engine::SceneManager::Register(Game::ParentsSceneName,
                                       [](Engine::Scene& scene) { scene.CreateObject("ParentsCanvas"); });
    }
    // Undoes SetUp from its end: the event system goes while the base fixture still stands, and
    // the global analytics service lets go of this test's recorder.
    void TearDown() override {
        events.reset();
        Engine::Analytics::SetService(nullptr);
        LocalizationSettings::Reset();
        SceneTest::TearDown();
    }

    // A fresh installation: the start-up scene runs its first-start work, then the title.
    void StartFreshInstallation() {
        Load(Game::StartUpSceneName);
        // An ASSERT that fails in here ends this helper, not the calling test, whose next lines
        // still run.
        ASSERT_TRUE(ReachesScene(Game::TitleSceneName));
        app.RunFor(0.5);
    }
    // Waits up to 10 s until the button is there, active and interactable, then calls its Press
    // directly. Whatever lies over the button plays no part; a test that needs a real hit injects
    // the tap at a canvas point instead.
    void Tap(const std::string& path) { Game::Testing::TapWhenReady(app, path, 10.0); }
    void PressBack() {
        // Half a second covers the key's handling and a dialog's opening or closing, so callers
        // can check Showing right afterwards.
        Engine::Input::InjectKey(Engine::Key::Escape);
        app.RunFor(0.5);
    }
    // Waits until the dialog at the path has opened (it listens once its opening has played).
    void UntilOpen(const std::string& path) {
        ASSERT_TRUE(app.RunUntil([&] { return Showing(path); }, 5.0)) << path;
        app.RunFor(0.5);
    }
    // False for a missing object as well as for an inactive one, so a mistyped path would pass an
    // EXPECT_FALSE. Each path expected hidden here is therefore also expected shown in some test.
    [[nodiscard]] bool Showing(const std::string& path) {
        auto* object = Find(path);
        return object && object->ActiveInHierarchy();
    }

    std::shared_ptr<Engine::RecordingAnalyticsService> analytics;
    std::unique_ptr<Engine::EventSystem> events;
};

// These paths start at a root object of the active scene; the tests append the part below, such as
// "/Panel/OkButton".
constexpr const char* ModeQuestion = "ModalDialog/GameModeDialog/Content";
constexpr const char* QuitQuestion = "ModalDialog/QuitQuestion/Content";
constexpr const char* Gate = "ProtectedSceneGuard/ParentGate/Content";

TEST_F(ShellFlowTest, TheFirstStartAsksForTheModeThenPlaysTheStoryAndTheNextStartGoesToTheMap) {
    StartFreshInstallation();
    EXPECT_FALSE(FirstStartModeChoice::WasShownAtAppStartup());
    EXPECT_EQ(analytics->Named("ApplicationInstalled").size(), 1u);
    Tap("TitleCanvas/StartButton");
    UntilOpen(ModeQuestion);
    // The mode is x12 before an answer is given, so the x10 checked below shows that the toggle
    // and OK took effect.
    EXPECT_EQ(GameState::Mode().Value(), GameMode::x12) << "English starts from the tables up to 12";
    Find(std::string(ModeQuestion) + "/Panel/ModeUpTo10")->GetComponent<Engine::Toggle>()->SetIsOn(true);
    Tap(std::string(ModeQuestion) + "/Panel/OkButton");
    ASSERT_TRUE(ReachesScene(Game::IntroSceneName));
    EXPECT_EQ(GameState::Mode().Value(), GameMode::x10);
    EXPECT_TRUE(FirstStartModeChoice::WasShownAtAppStartup());
    const auto changes = analytics->Named("GameModeChanged");
    ASSERT_EQ(changes.size(), 1u);
    // The question left on the title went with it: the story's back key works.
    app.RunFor(0.5);
    PressBack();
    ASSERT_TRUE(ReachesScene(Game::TitleSceneName));

    // The next start: the title leads straight to the map.
    Load(Game::StartUpSceneName);
    // The fixture is not rebuilt between the two starts, so the answer given above and the
    // recorder carry over.
    ASSERT_TRUE(ReachesScene(Game::TitleSceneName));
    app.RunFor(0.5);
    Tap("TitleCanvas/StartButton");
    // Gives a question the time to appear; checked at once, its absence would prove nothing.
    app.RunFor(0.5);
    EXPECT_FALSE(Showing(ModeQuestion));
    EXPECT_TRUE(ReachesScene(Game::MapSceneName));
    EXPECT_EQ(analytics->Named("ApplicationInstalled").size(), 1u) << "an installation is reported once";
}

TEST_F(ShellFlowTest, TheFirstStartQuestionSaysItIsForAGrownUp) {
    StartFreshInstallation();
    Tap("TitleCanvas/StartButton");
    UntilOpen(ModeQuestion);
    auto* line = Find(std::string(ModeQuestion) + "/Panel/ForGrownUps");
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->ActiveInHierarchy());
    EXPECT_EQ(line->GetComponent<Engine::Text>()->GetText(), "A question for a grown-up");
    // Above the heading, so that it is read first.
    EXPECT_GT(line->GetTransform().Position().y,
              Find(std::string(ModeQuestion) + "/Panel/Title")->GetTransform().Position().y);
    Tap(std::string(ModeQuestion) + "/Panel/OkButton");
    EXPECT_TRUE(ReachesScene(Game::IntroSceneName));
}

TEST_F(ShellFlowTest, EnterStartsFromTheTitleAndSpaceAnswersTheQuestionWithOk) {
    StartFreshInstallation();
    Engine::Input::InjectKey(Engine::Key::Enter);
    UntilOpen(ModeQuestion);
    // UntilOpen has to come before this key: the dialog does not listen until its opening has
    // played.
    Engine::Input::InjectKey(Engine::Key::Space);
    EXPECT_TRUE(ReachesScene(Game::IntroSceneName));
    // OK and Escape both lead on to the story; this flag tells them apart, as Escape leaves it
    // false.
    EXPECT_TRUE(FirstStartModeChoice::WasShownAtAppStartup()) << "answered with OK";
}

// The device handlers and the measurements outlive the start-up scene: the screen stays
// awake while the game has the focus, and sleeps as the system says once it has not.
TEST_F(ShellFlowTest, TheScreenStaysAwakeOnlyWhileTheGameHasTheFocusForTheWholeRun) {
    using Infrastructure::Mobile::ScreenSleep;
    // Starting from the system's setting, the NeverSleep found below must come from the start-up.
    ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting);
    StartFreshInstallation();
    // The title has replaced the start-up scene by now, so what is found here has outlived a scene
    // change.
    auto& persistent = Engine::SceneManager::PersistentScene();
    EXPECT_NE(persistent.Find("DeviceHandlers"), nullptr);
    EXPECT_NE(persistent.Find("PerformanceMetrics"), nullptr);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    Infrastructure::Mobile::ApplicationLifecycle::NotifyFocus(false);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::SystemSetting);
    Infrastructure::Mobile::ApplicationLifecycle::NotifyFocus(true);
    EXPECT_EQ(ScreenSleep::SleepTimeout(), ScreenSleep::NeverSleep);
    ScreenSleep::SetSleepTimeout(ScreenSleep::SystemSetting);
}

TEST_F(ShellFlowTest, AModeQuestionLeftWithEscapeComesAgainAtTheNextStart) {
    StartFreshInstallation();
    Tap("TitleCanvas/StartButton");
    UntilOpen(ModeQuestion);
    PressBack();
    // The escape answered the question, not the title: no quit question; the start goes on.
    EXPECT_FALSE(Showing(QuitQuestion));
    EXPECT_TRUE(ReachesScene(Game::IntroSceneName));
    // Leaving the question keeps the flag false and reports no change of mode, although the story
    // follows as it does after OK.
    EXPECT_FALSE(FirstStartModeChoice::WasShownAtAppStartup());
    EXPECT_TRUE(analytics->Named("GameModeChanged").empty());
}

// One language's first start: whether the question comes, and the mode expected both before and
// after OK. With "ja" no question comes and the mode is x10 from the outset.
struct FirstStartCase {
    const char* locale;
    bool asks;
    GameMode mode;
};

class FirstStartByLanguage : public ShellFlowTest, public ::testing::WithParamInterface<FirstStartCase> {};

TEST_P(FirstStartByLanguage, TheQuestionStartsFromTheLanguagesUsualTables) {
    // SetUp chose "en"; the language is replaced before the start-up scene runs, so that the whole
    // first start sees it.
    LocalizationSettings::SetSelectedLocale(Locale(GetParam().locale));
    StartFreshInstallation();
    Tap("TitleCanvas/StartButton");
    // A fixed second instead of UntilOpen, because with "ja" nothing opens and that wait would
    // fail.
    app.RunFor(1.0);
    EXPECT_EQ(Showing(ModeQuestion), GetParam().asks);
    EXPECT_EQ(GameState::Mode().Value(), GetParam().mode);
    if (GetParam().asks) {
        Tap(std::string(ModeQuestion) + "/Panel/OkButton");
        app.RunFor(0.2);
        EXPECT_EQ(GameState::Mode().Value(), GetParam().mode) << "OK keeps the preselection";
    }
    EXPECT_TRUE(ReachesScene(Game::IntroSceneName));
    // Holds for "ja" too: the first start counts as settled although no question was shown.
    EXPECT_TRUE(FirstStartModeChoice::WasShownAtAppStartup());
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstStartByLanguage,
                         ::testing::Values(FirstStartCase{"en", true, GameMode::x12},
                                           FirstStartCase{"de", true, GameMode::x10},
                                           FirstStartCase{"ja", false, GameMode::x10}),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST_F(ShellFlowTest, EscapeOnTheTitleAsksBeforeTheGameQuits) {
    FirstStartModeChoice::SetWasShownAtAppStartup(true);
    Load(Game::TitleSceneName);
    app.RunFor(0.5);
    PressBack();
    ASSERT_TRUE(Showing(QuitQuestion));
    // No: the title stays.
    PressBack();
    // The second Escape closes the question and counts as No; it neither quits nor opens another
    // question.
    EXPECT_FALSE(Showing(QuitQuestion));
    EXPECT_FALSE(app.IsQuitRequested());
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::TitleSceneName);
    // Yes: the game ends.
    PressBack();
    Tap(std::string(QuitQuestion) + "/Panel/OkButton");
    app.RunFor(0.5);
    EXPECT_TRUE(app.IsQuitRequested());
}

TEST_F(ShellFlowTest, TheStoryPlaysPageByPageAndContinuesToTheMap) {
    Load(Game::IntroSceneName);
    app.RunFor(0.5);
    EXPECT_TRUE(Showing("IntroCanvas/Pages/Page1"));
    EXPECT_FALSE(Showing("IntroCanvas/Pages/Page2"));
    // About 6.5 s into the story page 1 has given way to page 2. After 20 s more it rests on page
    // 4 and does not leave for the map by itself.
    app.RunFor(6.0);
    EXPECT_FALSE(Showing("IntroCanvas/Pages/Page1"));
    EXPECT_TRUE(Showing("IntroCanvas/Pages/Page2"));
    app.RunFor(20.0);
    EXPECT_TRUE(Showing("IntroCanvas/Pages/Page4")) << "the last page stays";
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::IntroSceneName);
    auto* label = Find("IntroCanvas/Stages/Story/ProceedButton")->GetComponentInChildren<Engine::Text>(true);
    ASSERT_NE(label, nullptr);
    // The same button reads "Skip" while the first page shows, so the label tells whether the
    // story is through.
    EXPECT_EQ(label->GetText(), "Continue");
    Tap("IntroCanvas/Stages/Story/ProceedButton");
    EXPECT_TRUE(ReachesScene(Game::MapSceneName));
}

TEST_F(ShellFlowTest, TheStoryCanBeSkippedAndEscapeGoesBackToTheTitle) {
    Load(Game::IntroSceneName);
    app.RunFor(1.0);
    auto* label = Find("IntroCanvas/Stages/Story/ProceedButton")->GetComponentInChildren<Engine::Text>(true);
    EXPECT_EQ(label->GetText(), "Skip");
    Tap("IntroCanvas/Stages/Story/ProceedButton");
    EXPECT_TRUE(ReachesScene(Game::MapSceneName));

    Load(Game::IntroSceneName);
    app.RunFor(0.5);
    PressBack();
    EXPECT_TRUE(ReachesScene(Game::TitleSceneName));
}

TEST_F(ShellFlowTest, TheGrownUpsPlaceIsBehindTheGateFromTheTitleAndByTheBackKey) {
    FirstStartModeChoice::SetWasShownAtAppStartup(true);
    Load(Game::TitleSceneName);
    app.RunFor(0.5);
    Tap("TitleCanvas/ParentsButton");
    UntilOpen(Gate);
    Tap(std::string(Gate) + "/Panel/CloseButton");
    app.RunFor(1.0);
    EXPECT_FALSE(Showing(Gate));
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::TitleSceneName);

    // A screen whose back key leads to the grown-ups' place meets the same gate.
    Load(Game::IntroSceneName);
    // The story's back key leads to the title until its target is changed here. The gate must then
    // appear because of the scene asked for, with no ParentsButton involved.
    Find("IntroCanvas")->GetComponent<Game::BackKeyLoadsScene>()->sceneName = Game::ParentsSceneName;
    app.RunFor(0.5);
    PressBack();
    app.RunFor(1.0);
    EXPECT_TRUE(Showing(Gate));
    EXPECT_EQ(Engine::SceneManager::ActiveScene().Name(), Game::IntroSceneName);
}

TEST_F(ShellFlowTest, TwoQuickTapsOnTheGrownUpsButtonOpenOneGate) {
    FirstStartModeChoice::SetWasShownAtAppStartup(true);
    Load(Game::TitleSceneName);
    app.RunFor(0.5);
    auto* button = Find("TitleCanvas/ParentsButton");
    ASSERT_NE(button, nullptr);
    // Taps at a point go through the event system, unlike Press, so the second one meets whatever
    // lies there by then. The centre is read once, before the gate exists.
    const auto centre = button->GetComponent<Engine::RectTransform>()->CanvasCenter();
    Engine::Input::InjectTapAtCanvas(centre);
    // The frame between makes two separate taps, yet the second comes long before the half second
    // that UntilOpen grants the opening.
    app.RunFrame();
    Engine::Input::InjectTapAtCanvas(centre);
    app.RunFrame();
    UntilOpen(Gate);
    int gates = 0;
    // Find returns a single object and could not reveal a second gate, so the roots are counted by
    // name, leaving out destroyed ones.
    for (const auto& root : Engine::SceneManager::ActiveScene().RootObjects())
        if (root->Name() == "ProtectedSceneGuard" && root->IsAlive()) ++gates;
    EXPECT_EQ(gates, 1);
}

TEST_F(ShellFlowTest, EveryTextReadBeforeTheTitleIsInTheTables) {
    const auto strings = Game::StartUpStrings();
    // An empty list would let the loops below pass without checking a single text.
    ASSERT_FALSE(strings.empty());
    for (const char* code : {"en", "de", "ja"})
        for (const auto& entry : strings) {
            const std::string name = entry.TableReference() + "." + entry.EntryReference();
            // A missing entry reads as its own name.
            EXPECT_NE(entry.GetLocalizedStringIn(Locale(code)), name) << code;
        }
}

} // namespace
