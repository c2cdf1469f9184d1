/*
 * Runs the analytics components in a simulated scene world and checks the events that reach the
 * recording analytics service. A typical test creates an object, attaches a component, runs frames
 * so that it starts, and then destroys or deactivates the object to make it send its closing
 * event. The tracker reads the current level and the sound switches from variable assets owned by
 * the fixture, while the player's progress comes from the static GameState. That static state is
 * cleared before and after each test.
 */
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Services/ICrashReporter.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Engine/UI/RightToLeftText.h"
#include "Infrastructure/Mobile/ApplicationLifecycle.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/Analytics/AnalyticsTimerComponent.h"
#include "Multiplication/Analytics/ApplicationLifetimeTracker.h"
#include "Multiplication/Analytics/LevelAnalyticTracker.h"
#include "Multiplication/Analytics/LevelsAnalyticsTracker.h"
#include "Multiplication/Analytics/ServiceAppAnalyticsInitializer.h"
#include "Multiplication/Analytics/VisitsCounter.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/PlayTime.h"
#include "tests/Multiplication/Scenes/SceneTestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using Hollowpine::Infrastructure::Variables::GlobalBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;
using Hollowpine::Multiplication::App::Player::GameNumbersFormat;
using Hollowpine::Multiplication::App::Player::GameState;
namespace Analytics = Hollowpine::Multiplication::Analytics;

namespace {

// The marker separates a key that was never sent from one sent with an empty value, which a plain
// empty result would blur.
std::string Get(const EventProperties& properties, const std::string& key) {
    const auto* value = properties.Find(key);
    return value ? *value : "(missing)";
}

// Supplies only an installation id, or none, for the user id test. The reporting calls do nothing.
class InstallationIdReporter final : public ICrashReporter {
  public:
    explicit InstallationIdReporter(std::optional<std::string> id) : id_(std::move(id)) {}
    void TrackEvent(const std::string&, const EventProperties&) override {}
    void ReportHandledError(const std::exception_ptr&, const EventProperties*, const std::vector<ErrorAttachment>&) override {}
    void ReportUnhandledError(const std::exception_ptr&) override {}
    void SetAttachmentHandler(AttachmentHandler) override {}
    Task<std::optional<std::string>> GetInstallationIdAsync() override { co_return id_; }

  private:
    std::optional<std::string> id_;
};

class TrackersTest : public Hollowpine::Tests::SceneTestWorld {
  protected:
    void SetUp() override {
        SceneTestWorld::SetUp();
        // The key is set before the first ForgetAll and reset after the last one in TearDown, so
        // both run under the same key.
        EncryptedPreferences::SetKey(std::vector<unsigned char>(32, 5));
        GameState::ForgetAll();
        section = Assets::Create<GlobalIntegerVariable>("Section");
        level = Assets::Create<GlobalIntegerVariable>("Level");
        finished = Assets::Create<GlobalBoolVariable>("Finished");
        music = Assets::Create<GlobalBoolVariable>("Music");
        sounds = Assets::Create<GlobalBoolVariable>("Sounds");
        // Only the music is switched on, so an event that mixed up the two sound flags would show
        // it.
        music->SetValue(true);
        // Registered in capitals so that loading it also proves that the level check ignores case.
        SceneManager::Register("LEVEL3", [](Scene& scene) { scene.CreateObject("Content"); });
    }
    void TearDown() override {
        // Detaches the lifetime tracker from the application events in case a test started it. It
        // runs here for the other tests too.
        Analytics::ApplicationLifetimeTracker::OnApplicationQuit();
        CrashReporting::SetCurrent(nullptr);
        GameState::ForgetAll();
        EncryptedPreferences::ResetKey();
        SceneTestWorld::TearDown();
    }

    // Attaches a tracker and wires it to the fixture's variables. Call it before running frames,
    // because the tracker reads and resets these variables when it starts.
    Analytics::LevelAnalyticTracker& Tracker(SceneObject& object) {
        auto& tracker = object.AddComponent<Analytics::LevelAnalyticTracker>();
        tracker.currentSectionIndex = section;
        tracker.currentLevelIndex = level;
        tracker.lastRunningLevelCompletedSuccessfully = finished;
        tracker.musicIsOn = music;
        tracker.soundFxIsOn = sounds;
        return tracker;
    }

    // Puts the player at the given level (section and level ids).
    void Progress(int sectionId, int levelId) {
        // Takes ids that count from one, whereas the section and level variables hold indexes that
        // count from zero. Progress(2, 1) and the indexes 1 and 0 both mean level "2.1".
        GameState::Progress().SetActiveSectionAndLevel(sectionId, levelId, false);
    }

    std::shared_ptr<GlobalIntegerVariable> section, level;
    std::shared_ptr<GlobalBoolVariable> finished, music, sounds;
};

TEST_F(TrackersTest, LevelScenesInAnyCaseGetOneTrackerAndTheMapNone) {
    EXPECT_TRUE(Analytics::LevelsAnalyticsTracker::IsLevelScene("Level1.2"));
    EXPECT_TRUE(Analytics::LevelsAnalyticsTracker::IsLevelScene("lEvEl"));
    EXPECT_FALSE(Analytics::LevelsAnalyticsTracker::IsLevelScene("Map"));
    EXPECT_FALSE(Analytics::LevelsAnalyticsTracker::IsLevelScene("Lev"));

    // Placed in the persistent scene so that it outlives the scene loads below. It must be
    // destroyed by hand at the end, as its callback refers to a local counter.
    auto& watcher = SceneManager::PersistentScene().CreateObject("Watcher");
    int made = 0;
    watcher.AddComponent<Analytics::LevelsAnalyticsTracker>().tracker = [&made](Scene& scene) -> SceneObject& {
        ++made;
        return scene.CreateObject("Tracker");
    };
    // Lets the watcher start before the first scene is loaded.
    app.RunFrames(2);
    LoadDirectly("Map");
    EXPECT_EQ(made, 0);
    LoadDirectly("LEVEL3");
    EXPECT_EQ(made, 1);
    EXPECT_NE(SceneManager::ActiveScene().Find("Tracker"), nullptr);
    LoadDirectly("Level1");
    // One tracker for each level scene loaded: LEVEL3 made the first and Level1 the second, while
    // Map made none.
    EXPECT_EQ(made, 2);
    DestroyImmediate(&watcher);
}

TEST_F(TrackersTest, FirstPlayOfATrackedLevelSendsItsConversionAndCompletedWhenFinished) {
    // The player's progress stands exactly at the level being played, so this counts as a first
    // play and level 2.1 sends "level21".
    Progress(2, 1);
    section->SetValue(1);
    level->SetValue(0);
    auto& object = CreateObject("Level");
    auto& tracker = Tracker(object);
    app.RunFrames(2);
    ASSERT_EQ(analytics->Named("LevelStarted").size(), 1u);
    const auto started = analytics->Named("LevelStarted")[0].parameters;
    EXPECT_EQ(Get(started, "levelId"), "2.1");
    EXPECT_EQ(Get(started, "isReplay"), "False");
    EXPECT_EQ(Get(started, "musicIsOn"), "True");
    EXPECT_EQ(Get(started, "soundFxIsOn"), "False");
    EXPECT_EQ(analytics->Named("level21").size(), 1u);
    app.RunFor(2.0);
    // Has to be set before the object is destroyed, because the tracker reads it while sending
    // LevelCompleted.
    finished->SetValue(true);
    DestroyImmediate(&object);
    const auto completed = analytics->Named("LevelCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(Get(completed[0].parameters, "completed"), "True");
    // Time advances in whole frames, so the duration is compared with a small tolerance.
    EXPECT_NEAR(std::stof(Get(completed[0].parameters, "duration")), 2.0f, 0.05f);
    (void)tracker;
}

TEST_F(TrackersTest, ReplayIsMarkedAndSendsNoConversion) {
    // The player has already reached 2.6 and now plays 2.1 again, which makes it a replay.
    Progress(2, 6);
    section->SetValue(1);
    level->SetValue(0);
    auto& object = CreateObject("Level");
    Tracker(object);
    app.RunFrames(2);
    EXPECT_EQ(Get(analytics->Named("LevelStarted").at(0).parameters, "isReplay"), "True");
    EXPECT_TRUE(analytics->Named("level21").empty());
    DestroyImmediate(&object);
}

TEST_F(TrackersTest, LevelLeftEarlyReportsNotCompletedWithTheTimeSoFarAndCountsTowardTimePlayed) {
    namespace Statistics = Hollowpine::Multiplication::App::Statistics;
    // The play time is a running total that may hold seconds from earlier tests, so only the
    // difference is checked.
    const auto before = Statistics::PlayTime::TotalSeconds();
    finished->SetValue(true); // left over from the level before: the tracker resets it
    auto& object = CreateObject("Level");
    Tracker(object);
    app.RunFrames(2);
    EXPECT_FALSE(finished->Value());
    app.RunFor(3.0);
    DestroyImmediate(&object);
    const auto completed = analytics->Named("LevelCompleted");
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(Get(completed[0].parameters, "completed"), "False");
    EXPECT_NEAR(std::stof(Get(completed[0].parameters, "duration")), 3.0f, 0.05f);
    // About 3 seconds were played. The lower bound of 2 leaves a margin for rounding.
    EXPECT_GE(Statistics::PlayTime::TotalSeconds() - before, 2);
}

TEST_F(TrackersTest, StoryLevelIsCalledZeroPointOne) {
    // Both indexes normally go up by one, so (3, 5) gives "4.6". By that rule (0, -1) would be
    // "1.0", but the story level is a special case.
    EXPECT_EQ(Analytics::LevelAnalyticTracker::LevelIdOf(0, -1), "0.1");
    EXPECT_EQ(Analytics::LevelAnalyticTracker::LevelIdOf(0, 0), "1.1");
    EXPECT_EQ(Analytics::LevelAnalyticTracker::LevelIdOf(3, 5), "4.6");
}

TEST_F(TrackersTest, ScreenTimerAddsUpOverTwoShowings) {
    auto& screen = CreateObject("Screen");
    screen.AddComponent<Analytics::AnalyticsTimerComponent>().namePrefix = "Statistics";
    app.RunFrames(1);
    app.RunFor(1.0);
    // Hiding the screen sends the closing event and showing it again sends a second opening event,
    // without a new component being made.
    screen.SetActive(false);
    screen.SetActive(true);
    app.RunFor(2.0);
    screen.SetActive(false);
    EXPECT_EQ(analytics->Named("StatisticsOpened").size(), 2u);
    const auto closed = analytics->Named("StatisticsClosed");
    ASSERT_EQ(closed.size(), 2u);
    EXPECT_NEAR(std::stof(Get(closed[0].parameters, "duration")), 1.0f, 0.05f);
    // The time adds up over the showings: 1 second from the first and 2 from the second make 3,
    // not 2.
    EXPECT_NEAR(std::stof(Get(closed[1].parameters, "duration")), 3.0f, 0.05f);
}

TEST_F(TrackersTest, VisitsCounterAddsOneOnItsFirstFrameOnly) {
    auto visits = Assets::Create<GlobalIntegerVariable>("Visits");
    visits->SetValue(4);
    auto& screen = CreateObject("Screen");
    screen.AddComponent<Analytics::VisitsCounter>().visitsCounterVariable = visits;
    app.RunFrames(3);
    // Hiding and showing again must not count as another visit, so 4 becomes 5 and stays there.
    screen.SetActive(false);
    screen.SetActive(true);
    app.RunFrames(2);
    EXPECT_EQ(visits->Value(), 5);
}

TEST_F(TrackersTest, LifetimeSendsOpenedOncePauseAndFocusAndClosed) {
    // Set before the tracker starts, since starting is what passes the number format on to
    // RightToLeftText.
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    Analytics::ApplicationLifetimeTracker::InitializeOnLoad();
    // The second start must change nothing. Had it subscribed again, the two notifications below
    // would give four actions instead of two.
    Analytics::ApplicationLifetimeTracker::InitializeOnLoad();
    EXPECT_EQ(analytics->Named("AppOpened").size(), 1u);
    EXPECT_TRUE(RightToLeftText::UseEastArabicNumbers());
    using Hollowpine::Infrastructure::Mobile::ApplicationLifecycle;
    ApplicationLifecycle::NotifyFocus(false);
    ApplicationLifecycle::NotifyPause(true);
    const auto actions = analytics->Named("Action");
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(Get(actions[0].parameters, "action"), "Focused");
    EXPECT_EQ(Get(actions[0].parameters, "source"), "False");
    EXPECT_EQ(Get(actions[1].parameters, "action"), "Paused");
    EXPECT_EQ(Get(actions[1].parameters, "source"), "True");
    Analytics::ApplicationLifetimeTracker::OnApplicationQuit();
    EXPECT_EQ(analytics->Named("AppClosed").size(), 1u);
    // After quitting, the tracker no longer listens, so the number of actions stays at two.
    ApplicationLifecycle::NotifyFocus(true);
    EXPECT_EQ(analytics->Named("Action").size(), 2u);
    // This switch is global and TearDown doesn't touch it, so the test puts it back itself.
    RightToLeftText::SetUseEastArabicNumbers(false);
}

TEST_F(TrackersTest, UserIdIsTheInstallationIdOrEmpty) {
    CrashReporting::SetCurrent(std::make_shared<InstallationIdReporter>("0c6f4a52-93d4-4b6e-8f41-7d2d4b0f9a11"));
    // Turned off first so that the check below proves the initializer switched it on.
    analytics->collectionEnabled = false;
    auto& object = CreateObject("Analytics");
    object.AddComponent<Analytics::ServiceAppAnalyticsInitializer>();
    app.RunFrames(2);
    EXPECT_TRUE(analytics->collectionEnabled);
    EXPECT_EQ(analytics->userId, "0c6f4a52-93d4-4b6e-8f41-7d2d4b0f9a11");

    CrashReporting::SetCurrent(std::make_shared<InstallationIdReporter>(std::nullopt));
    // Started directly, without a component. Nobody waits for the task, so a frame is run to let
    // it finish.
    Analytics::ServiceAppAnalyticsInitializer::InitializeAsync().Forget();
    app.RunFrames(1);
    // The id from the first half must be replaced by an empty one, not kept.
    EXPECT_EQ(analytics->userId, "");
}

} // namespace
