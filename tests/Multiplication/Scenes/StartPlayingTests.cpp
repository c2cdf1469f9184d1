// The first start: the installation marker of the start-up scene, the title's start
// button (intro on the very first run, the map afterwards, the mode question in between)
// and the loader that keeps the protected scenes behind their guard.
#include "Engine/Async/CompletionSource.h"
#include "Engine/Core/Exceptions.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Multiplication/App/UI/GameMode/GameModeSelectionDialog.h"
#include "Multiplication/Scenes/SceneLoading/GuardedSceneLoader.h"
#include "Multiplication/Scenes/StartPlaying/StartPlayingHandler.h"
#include "Multiplication/Scenes/StartUp/NewInstallationMarker.h"
#include "SceneTestWorld.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::Scenes;
using Infrastructure::Settings::SettingsBoolVariable;
using FirstStartModeChoice = Multiplication::App::UI::GameMode::GameModeSelectionDialog;

// Both coroutines finish without suspending, so a test can look at the returned task straight
// after the call, with no frame in between. Nothing is really loaded and the active scene stays as
// it was; a test that needs another active scene calls LoadDirectly itself.
class RecordingLoader : public SceneLoader {
  public:
    Engine::Task<void> LoadScene(SceneReference reference) override {
        loads.push_back(reference.path);
        co_return;
    }
    Engine::Task<void> ReloadCurrentScene() override {
        loads.emplace_back("<reload>");
        co_return;
    }
    std::vector<std::string> loads;
};

// With an empty store such a setting reads true, which is how both fixtures get the state of a
// first run. They call this as a member initialiser, before SetUp puts the store in place, so
// nothing here asks for the value yet.
std::shared_ptr<SettingsBoolVariable> Switch(const std::string& key) {
    auto setting = std::make_shared<SettingsBoolVariable>();
    setting->settingsKeyName = key;
    setting->InitialValue = true;
    return setting;
}

// --- the installation marker ---

class NewInstallationMarkerTest : public SceneTestWorld {
  protected:
    // Every call builds a new object with a new component, so two calls in one test give two
    // markers that share only the setting. That is how a later run is played without restarting
    // anything.
    StartUp::NewInstallationMarker& Marker() {
        auto& marker = Engine::CreateObject("StartUp").AddComponent<StartUp::NewInstallationMarker>();
        marker.isNewInstall = isNewInstall;
        return marker;
    }
    std::shared_ptr<SettingsBoolVariable> isNewInstall = Switch("App.IsNewInstall");
};

TEST_F(NewInstallationMarkerTest, TheFirstRunReportsTheInstallationAndLetsTheModeBeAskedOnce) {
    EXPECT_TRUE(FirstStartModeChoice::WasShownAtAppStartup()) << "a missing flag reads as chosen";
    Marker().Mark();
    EXPECT_EQ(analytics->Named("ApplicationInstalled").size(), 1u);
    EXPECT_FALSE(FirstStartModeChoice::WasShownAtAppStartup());
    EXPECT_FALSE(isNewInstall->Value());
    // The default of 7 is neither 0 nor 1, so a 0 can only come from a value that was really
    // stored, not from a missing key.
    EXPECT_EQ(store->GetInt("App.IsNewInstall", 7), 0) << "stored at once";

    // A later run (or a second marker) finds the installation marked.
    FirstStartModeChoice::SetWasShownAtAppStartup(true);
    // The flag was just put back to true by hand, so a marker that did its first-run work again
    // would show twice: as a second event and as a flag turned false.
    Marker().Mark();
    EXPECT_EQ(analytics->Named("ApplicationInstalled").size(), 1u);
    EXPECT_TRUE(FirstStartModeChoice::WasShownAtAppStartup());
}

// The lookup has to come before the event, the setting and the flag are touched. If it throws, all
// three are as before, and the same marker can run Mark again and complete the installation.
TEST_F(NewInstallationMarkerTest, AFailedTestLabLookupLeavesTheInstallationForTheNextRun) {
    auto& marker = Marker();
    marker.isTestLab = []() -> bool { throw std::runtime_error("no settings provider"); };
    EXPECT_THROW(marker.Mark(), std::runtime_error);
    EXPECT_TRUE(analytics->Named("ApplicationInstalled").empty());
    EXPECT_TRUE(isNewInstall->Value());
    EXPECT_TRUE(FirstStartModeChoice::WasShownAtAppStartup());
    marker.isTestLab = [] { return false; };
    marker.Mark();
    EXPECT_EQ(analytics->Named("ApplicationInstalled").size(), 1u);
}

// --- the start button ---

class StartPlayingHandlerTest : public SceneTestWorld {
  protected:
    // The base SetUp goes first, since it installs the store that the settings are kept in. The
    // single frame at the end comes after every field of the handler is filled, so whatever the
    // handler does in its first frame finds them set.
    void SetUp() override {
        SceneTestWorld::SetUp();
        auto& canvas = Engine::Ui::CreateCanvas("TitleCanvas");
        button = &Engine::Ui::CreateButton(canvas, "StartButton", "Play", {0, 0}, {400, 150});
        auto asset = std::make_shared<Engine::TimelineAsset>("StartTimeline");
        // The waiting times in the tests are chosen around this half second: 0.3 s is still inside
        // the timeline, 0.8 s is past it.
        asset->SetFixedDuration(0.5);
        timeline = &canvas.CreateChild("StartTimeline").AddComponent<Engine::TimelinePlayer>(asset);
        handler = &canvas.AddComponent<StartPlaying::StartPlayingHandler>();
        handler->firstRun = firstRun;
        handler->startButton = button;
        handler->startTimeline = timeline;
        handler->introScene = "Intro";
        handler->mapScene = "Map";
        handler->sceneLoader = loader;
        // The lambda only passes the fixture on as an argument. A coroutine copies its parameters
        // into its own frame, while the captures of a lambda coroutine stay in the lambda object
        // and would dangle if that went away during the wait.
        handler->showModeSelectionForFirstTime = [this] { return Ask(this); };
        app.RunFrame();
    }

    // The mode question, answered when the test says so.
    static Engine::Task<void> Ask(StartPlayingHandlerTest* test) {
        // Counted before the wait, so 1 means that the question was asked, not that it was
        // answered.
        ++test->questions;
        co_await test->question;
    }

    std::shared_ptr<SettingsBoolVariable> firstRun = Switch("App.FirstRun");
    std::shared_ptr<RecordingLoader> loader = std::make_shared<RecordingLoader>();
    Engine::CompletionSource<void> question;
    int questions = 0;
    Engine::Button* button = nullptr;
    Engine::TimelinePlayer* timeline = nullptr;
    StartPlaying::StartPlayingHandler* handler = nullptr;
};

TEST_F(StartPlayingHandlerTest, TheVeryFirstRunGoesToTheIntroAfterTheTimelineAndTheQuestion) {
    button->Press();
    app.RunFor(0.3);
    EXPECT_EQ(questions, 0) << "the start timeline plays first";
    // Now 0.3 + 0.5 = 0.8 s have passed, beyond the 0.5 s timeline, so the start is held up by the
    // open question alone.
    app.RunFor(0.5);
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(loader->loads.empty()) << "nothing loads while the question is open";
    question.TrySetResult();
    app.RunFrames(2);
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Intro"});
    EXPECT_FALSE(firstRun->Value());
    EXPECT_EQ(store->GetInt("App.FirstRun", 7), 0);
}

TEST_F(StartPlayingHandlerTest, LaterRunsGoToTheMap) {
    firstRun->SetValue(false);
    // The answer is given in advance, so the question, if it comes, holds nothing up and one
    // second is enough for the whole start.
    question.TrySetResult();
    button->Press();
    app.RunFor(1.0);
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Map"});
}

TEST_F(StartPlayingHandlerTest, ASecondTapDuringTheStartDoesNotStartItAgain) {
    button->Press();
    app.RunFor(0.8);
    // This tap falls at 0.8 s, with the timeline over and the question still open. A second start
    // would get through its own 0.5 s timeline in the second that follows and show as another
    // question or another load.
    button->Press();
    question.TrySetResult();
    app.RunFor(1.0);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Intro"});
}

TEST_F(StartPlayingHandlerTest, ADeactivatedTitleListensToNoTap) {
    // The handler sits on the canvas, so this switches off the whole title. The second waited
    // below is twice the timeline's length, long enough for an unwanted start to reach the
    // question.
    handler->GetSceneObject().SetActive(false);
    app.RunFrame();
    button->Press();
    app.RunFor(1.0);
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(loader->loads.empty());
}

// --- the protected scenes ---

class GuardedSceneLoaderTest : public SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        // Two separate recorders tell the routes apart: what lands in normal went straight
        // through, what lands in gate was sent to the guard.
        guarded->loader = normal;
        guarded->protectedLoader = gate;
        guarded->protectedScenes = {"Parents"};
    }
    std::shared_ptr<RecordingLoader> normal = std::make_shared<RecordingLoader>();
    std::shared_ptr<RecordingLoader> gate = std::make_shared<RecordingLoader>();
    std::shared_ptr<GuardedSceneLoader> guarded = std::make_shared<GuardedSceneLoader>();
};

struct Route {
    const char* target;
    bool protectedScene;
};

class GuardedSceneLoaderRoutes : public GuardedSceneLoaderTest, public ::testing::WithParamInterface<Route> {};

TEST_P(GuardedSceneLoaderRoutes, AProtectedSceneGoesBehindTheGuardByNameOrPath) {
    auto task = guarded->LoadScene(GetParam().target);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(guarded->IsProtected(GetParam().target), GetParam().protectedScene);
    const auto& used = GetParam().protectedScene ? gate->loads : normal->loads;
    const auto& unused = GetParam().protectedScene ? normal->loads : gate->loads;
    // The whole target is compared, so a path must reach the chosen loader as it was given, not
    // cut down to the scene's name.
    EXPECT_EQ(used, std::vector<std::string>{GetParam().target});
    EXPECT_TRUE(unused.empty());
}

// "Scenes/Parents.scene" matches the protected "Parents" without its folder and ending, while
// "ParentsCorner" merely begins with that name and stays open. "Level1.2" has a dot but no folder,
// and must arrive uncut.
INSTANTIATE_TEST_SUITE_P(Targets, GuardedSceneLoaderRoutes,
                         ::testing::Values(Route{"Parents", true}, Route{"Scenes/Parents.scene", true},
                                           Route{"Map", false}, Route{"ParentsCorner", false},
                                           Route{"Level1.2", false}));

TEST_F(GuardedSceneLoaderTest, WithoutAGuardAProtectedSceneStaysClosed) {
    guarded->protectedLoader = nullptr;
    auto task = guarded->LoadScene("Parents");
    // The call itself does not throw; the task carries the failure and Result brings it out. The
    // normal loader must stay unused, as falling back to it would open the scene unguarded.
    EXPECT_THROW(task.Result(), Engine::InvalidOperationException);
    EXPECT_TRUE(normal->loads.empty());
}

// The route depends on the active scene as well as on the target. From the open Map the request
// goes to the gate; once Parents is active, Title goes through the normal loader although it is
// protected too.
TEST_F(GuardedSceneLoaderTest, FromOneProtectedSceneToAnotherThereIsNoSecondChallenge) {
    guarded->protectedScenes = {"Parents", "Title"};
    LoadDirectly("Map");
    ASSERT_TRUE(guarded->LoadScene("Parents").IsCompletedSuccessfully());
    EXPECT_EQ(gate->loads, std::vector<std::string>{"Parents"}) << "the way in goes through the gate";
    LoadDirectly("Parents");
    ASSERT_TRUE(guarded->LoadScene("Title").IsCompletedSuccessfully());
    EXPECT_EQ(normal->loads, std::vector<std::string>{"Title"}) << "the gate has been passed already";
    EXPECT_EQ(gate->loads.size(), 1u);
}

// The scene that is active at the moment of the request is noted under the target's bare name, so
// a path finds the same entry. A scene that was never requested gives an empty string.
TEST_F(GuardedSceneLoaderTest, RemembersTheSceneEachSceneCameFrom) {
    EXPECT_EQ(guarded->CameFrom("Parents"), "");
    LoadDirectly("Map");
    ASSERT_TRUE(guarded->LoadScene("Parents").IsCompletedSuccessfully());
    LoadDirectly("Title");
    ASSERT_TRUE(guarded->LoadScene("Level1").IsCompletedSuccessfully());
    EXPECT_EQ(guarded->CameFrom("Parents"), "Map");
    EXPECT_EQ(guarded->CameFrom("Scenes/Level1.scene"), "Title");
    LoadDirectly("Level1");
    // Active scene and target are both Level1 here. Noting that would overwrite Title and make the
    // scene its own way back.
    ASSERT_TRUE(guarded->LoadScene("Level1").IsCompletedSuccessfully());
    EXPECT_EQ(guarded->CameFrom("Level1"), "Title") << "loading a scene again from itself keeps its way back";
}

// The request reaches the normal loader as a reload, not as a LoadScene of the active scene, hence
// the marker in place of a path.
TEST_F(GuardedSceneLoaderTest, AReloadAsksNoChallenge) {
    auto task = guarded->ReloadCurrentScene();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(normal->loads, std::vector<std::string>{"<reload>"});
    EXPECT_TRUE(gate->loads.empty());
}

} // namespace
} // namespace Hollowpine::Tests
