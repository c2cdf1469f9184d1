/*
 * Runs story stages in a test world: a test builds a stage, sets its fields, calls Run and steps
 * time with app until the returned task ends. MakeTimeline can take the address of an int, which
 * tells the test how often that timeline was played. Some stages finish inside the Run call and
 * are checked without a frame; others must be held by a timeline, a button or a touch before they
 * end. The parameterised suites cover the choices between levels, number formats and stored
 * progress. They set GameState or the store before Run, because the stage decides from those
 * values.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Asset.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/PointerEvents.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/CinematicStage.h"
#include "Multiplication/App/Levels/FinalStage.h"
#include "Multiplication/App/Levels/GameCompletedStage.h"
#include "Multiplication/App/Levels/PhotoStage.h"
#include "Multiplication/App/Levels/PointerDownTrigger.h"
#include "Multiplication/App/Levels/ResetApplicationOpeningTracker.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Levels/TimelineStage.h"
#include "Multiplication/App/Levels/TutorialStage.h"
#include "Multiplication/App/Levels/WaitForUserInputStage.h"
#include "Multiplication/App/Player/GameState.h"
#include "StageTestWorld.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Multiplication;
using namespace Hollowpine::Multiplication::App::Levels;
using Hollowpine::Infrastructure::Variables::GlobalBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;
using Hollowpine::Multiplication::App::Player::GameNumbersFormat;
using Hollowpine::Multiplication::App::Player::GameState;

namespace {

// Remembers the scenes it was asked for instead of loading them. Its task suspends for a frame, so
// a stage that awaits it cannot finish inside Run and the test has to step the application.
class RecordingSceneLoader : public ISceneLoader {
  public:
    std::vector<std::string> loads;
    Task<void> LoadScene(std::string sceneReference) override {
        // Recorded before the wait, so the request is visible while the load is still pending.
        loads.push_back(std::move(sceneReference));
        co_await NextFrame();
    }
};

class StoryStagesTest : public Hollowpine::Tests::StageTestWorld {
  protected:
    template <class S> S& MakeStage(const std::string& name) { return CreateObject(name).AddComponent<S>(); }
    Button& MakeButton(const std::string& name) { return CreateObject(name).AddComponent<Button>(); }
    // True only for a run that ended without error and with a StageCompleted result. Success is
    // tested first, so Result is not read from a task that is still running or has failed. The
    // dynamic_cast gives null for another kind of result and for an empty one.
    static bool IsCompleted(const Task<StageRunResult>& task) {
        return task.IsCompletedSuccessfully() && dynamic_cast<StageCompleted*>(task.Result().get()) != nullptr;
    }
    static void Touch(Collider2D& collider) {
        PointerEventData event;
        // Calls the trigger directly, with no hit testing. The tests attach just a collider, so a
        // PointerDownTrigger must have been put on the object before this runs; the pointer is not
        // checked.
        collider.GetSceneObject().GetComponent<PointerDownTrigger>()->OnPointerDown(event);
    }
};

TEST_F(StoryStagesTest, TimelineStagePlaysTheTimelineOnItsOwnObjectToTheEnd) {
    int plays = 0;
    auto& timeline = MakeTimeline("Walk", 1.0, &plays);
    // No field names the timeline: sharing its scene object is the stage's only link to it.
    auto& stage = timeline.GetSceneObject().AddComponent<TimelineStage>();
    auto task = stage.Run();
    app.RunFor(0.5);
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(Finish(task, 2));
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(IsCompleted(task));
}

TEST_F(StoryStagesTest, CinematicPlaysItsTimelinesInTurnThenWaitsForTheButton) {
    int first = 0, second = 0;
    auto& stage = MakeStage<CinematicStage>("Intro");
    stage.timelines = {&MakeTimeline("One", 0.5, &first), &MakeTimeline("Two", 0.5, &second)};
    auto& button = MakeButton("Proceed");
    stage.proceedButton = &button;
    auto task = stage.Run();
    // At 0.3 the first timeline, 0.5 long, is still playing, so the second must not have started.
    // The next step brings the total to 1.3, past 0.5 + 0.5, and from then on just the button
    // holds the stage.
    app.RunFor(0.3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    app.RunFor(1.0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(task.IsCompleted()) << "the stage waits for the tap";
    button.Press();
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_TRUE(IsCompleted(task));
}

TEST_F(StoryStagesTest, CinematicEndsWithoutErrorWhenItsButtonIsDestroyed) {
    auto& stage = MakeStage<CinematicStage>("Intro");
    auto& button = MakeButton("Proceed");
    stage.proceedButton = &button;
    auto task = stage.Run();
    // With no timelines set, a few frames are enough to bring the stage to its wait for the
    // button. Destroying the button then has to end that wait normally, since nobody can press it
    // any more.
    app.RunFrames(3);
    EXPECT_FALSE(task.IsCompleted());
    Destroy(&button.GetSceneObject());
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_TRUE(IsCompleted(task));
}

TEST_F(StoryStagesTest, CinematicWhoseStageWasDestroyedDoesNotWaitForInput) {
    auto& stage = MakeStage<CinematicStage>("Intro");
    stage.timelines = {&MakeTimeline("One", 0.5)};
    stage.proceedButton = &MakeButton("Proceed");
    auto task = stage.Run();
    // The stage goes away while its 0.5 timeline is still running. The button exists but is never
    // pressed, so the task can end only if the stage skips the wait for it.
    Destroy(&stage.GetSceneObject());
    ASSERT_TRUE(Finish(task, 2));
    EXPECT_TRUE(IsCompleted(task));
}

// Fixture with a fully wired tutorial stage whose timelines are counted separately. Tests change
// the game mode, the numbers format or the Arabic timeline before they call Run.
class TutorialStageTest : public StoryStagesTest {
  protected:
    void SetUp() override {
        StoryStagesTest::SetUp();
        stage = &MakeStage<TutorialStage>("Tutorial");
        // The lengths differ on purpose of the checks: a stage that ends soon after 1.0 has waited
        // for the button's timeline but not for the tutorial's 3.0.
        stage->tutorialTimeline = &MakeTimeline("Tutorial", 3.0, &tutorialPlays);
        stage->proceedButtonTimeline = &MakeTimeline("ShowProceed", 1.0, &buttonPlays);
        button = &MakeButton("Proceed");
        stage->proceedButton = button;
        // Custom is left out, which the unlisted mode test uses. Tests that set no mode depend on
        // the starting mode being one of these two.
        stage->supportedGameModes = {GameMode::x10, GameMode::x12};
    }
    TutorialStage* stage = nullptr;
    Button* button = nullptr;
    // The Arabic counter stays at 0 unless a test assigns that timeline, as the set-up leaves it
    // unset.
    int tutorialPlays = 0, buttonPlays = 0, arabicPlays = 0;
};

TEST_F(TutorialStageTest, UnlistedGameModeCompletesAtOnceWithoutPlaying) {
    GameState::Mode().SetValue(GameMode::Custom);
    auto task = stage->Run();
    EXPECT_TRUE(IsCompleted(task)) << "completes within the call";
    // A few extra frames would reveal a timeline that was started late, after the task had already
    // completed.
    app.RunFrames(5);
    EXPECT_EQ(tutorialPlays, 0);
    EXPECT_EQ(buttonPlays, 0);
}

TEST_F(TutorialStageTest, TapDuringTheButtonTimelineIsKept) {
    auto task = stage->Run();
    app.RunFrames(3);
    EXPECT_EQ(tutorialPlays, 1);
    EXPECT_EQ(buttonPlays, 1);
    // This is the single press of the test, made while the 1.0 timeline has barely begun. The
    // stage must remember it, because the task is later expected to end without another one.
    button->Press();
    app.RunFor(0.5);
    EXPECT_FALSE(task.IsCompleted()) << "the button's timeline still plays";
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_TRUE(IsCompleted(task));
}

TEST_F(TutorialStageTest, WithoutATapTheStageWaits) {
    auto task = stage->Run();
    // 5 is longer than both timelines (3.0 and 1.0), so the missing tap is all that can keep the
    // task open.
    app.RunFor(5);
    EXPECT_FALSE(task.IsCompleted());
    button->Press();
    ASSERT_TRUE(Finish(task, 1));
}

// One row of the timeline choice: the numbers format, whether an Arabic timeline is assigned, and
// how often either tutorial is expected to play.
struct TutorialCase {
    const char* name;
    GameNumbersFormat format;
    bool arabicTimelineSet;
    int expectedTutorialPlays;
    int expectedArabicPlays;
};

class TutorialTimelineChoiceTest : public TutorialStageTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialTimelineChoiceTest, PlaysTheTutorialForTheNumbersFormat) {
    GameState::NumbersFormat().SetValue(GetParam().format);
    if (GetParam().arabicTimelineSet) stage->arabicNumbersTutorialTimeline = &MakeTimeline("Arabic", 3.0, &arabicPlays);
    auto task = stage->Run();
    // Pressed before a frame has run, so the stage must already be listening when Run returns.
    button->Press();
    ASSERT_TRUE(Finish(task, 3));
    EXPECT_EQ(tutorialPlays, GetParam().expectedTutorialPlays);
    EXPECT_EQ(arabicPlays, GetParam().expectedArabicPlays);
}

// East Arabic numbers select the Arabic timeline, giving counts 0 and 1. If that timeline is
// unset, the stage falls back to the ordinary tutorial and the counts are 1 and 0, the same as for
// the Normal format.
INSTANTIATE_TEST_SUITE_P(Formats, TutorialTimelineChoiceTest,
                         ::testing::Values(TutorialCase{"Normal", GameNumbersFormat::Normal, true, 1, 0},
                                           TutorialCase{"EastArabic", GameNumbersFormat::EastArabic, true, 0, 1},
                                           TutorialCase{"EastArabicWithoutItsTimeline", GameNumbersFormat::EastArabic,
                                                        false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryStagesTest, WaitForUserInputEndsOnTheFirstTouchOfAnyObject) {
    auto& stage = MakeStage<WaitForUserInputStage>("WaitForTouch");
    // Keeps the colliders at hand so that the test can touch them by index after the stage has
    // started.
    std::vector<Collider2D*> colliders;
    for (const char* name : {"Koala", "Tree", "Boat"}) {
        colliders.push_back(&CreateObject(name).AddComponent<BoxCollider2D>());
        stage.touchableSceneObjects.emplace_back(colliders.back());
    }
    int started = 0, stopped = 0;
    stage.onStartTimelines = {&MakeTimeline("Start", 0.5, &started)};
    stage.onStopTimelines = {&MakeTimeline("Stop", 0.5, &stopped)};
    auto task = stage.Run();
    // Longer than the 0.5 start timeline, so by now the stage is held by the missing touch and the
    // stop timeline must not have played.
    app.RunFor(1.0);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 0);
    EXPECT_FALSE(task.IsCompleted());

    // Index 2 is Boat, the last in the list, which shows that the first entry has no special role.
    // Koala is touched before another frame runs, and the stop timeline must still play just once.
    Touch(*colliders[2]);
    Touch(*colliders[0]); // later touches do nothing
    ASSERT_TRUE(Finish(task, 2));
    EXPECT_EQ(stopped, 1);
    EXPECT_TRUE(IsCompleted(task));
}

TEST_F(StoryStagesTest, PhotoStageShowsThePhotoWithoutTheInterfaceAndWaitsForTheButton) {
    auto& stage = MakeStage<PhotoStage>("Photo");
    auto& gui = CreateObject("GUI");
    auto& image = CreateObject("PhotoImage").AddComponent<Image>();
    auto& button = MakeButton("Proceed");
    int stopped = 0;
    stage.GUILayer = &gui;
    stage.photoImage = &image;
    stage.photo = UiSprite{"Art/Photos/Section2.svg", nullptr, Color::White()};
    stage.proceedButton = &button;
    stage.onStartTimelines = {&MakeTimeline("Flash", 0.5)};
    stage.onStopTimelines = {&MakeTimeline("PutAway", 0.5, &stopped)};
    auto task = stage.Run();
    // The interface is hidden and the photo is set before Run returns, so no frame shows the old
    // picture.
    EXPECT_FALSE(gui.ActiveSelf());
    ASSERT_TRUE(image.sprite.has_value());
    EXPECT_EQ(image.sprite->picture, "Art/Photos/Section2.svg");
    // Outlasts the 0.5 flash; after it the stage waits for the button, and the press leads on to
    // the put-away timeline.
    app.RunFor(1.0);
    EXPECT_FALSE(task.IsCompleted());
    button.Press();
    ASSERT_TRUE(Finish(task, 2));
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(gui.ActiveSelf()) << "the photo stage does not bring the interface back";
}

// Holds the progress before the run, the next level configured on the stage, and the progress
// expected afterwards. Sections and levels count from 1 here.
struct FinalCase {
    const char* name;
    int activeSection, activeLevel;
    int nextSection, nextLevel;
    int expectedSection, expectedLevel;
};

class FinalStageTest : public StoryStagesTest, public ::testing::WithParamInterface<FinalCase> {};

TEST_P(FinalStageTest, MovesTheProgressOnlyForwardAndLoadsTheNextScene) {
    const auto& param = GetParam();
    GameState::Progress().SetActiveSectionAndLevel(param.activeSection, param.activeLevel, false);
    auto loader = std::make_shared<RecordingSceneLoader>();
    auto completed = Assets::Create<GlobalBoolVariable>("LastRunningLevelCompletedSuccessfully");
    auto& stage = MakeStage<FinalStage>("Final");
    stage.sceneLoader = loader;
    stage.sceneToLoad = "Map";
    stage.lastRunningLevelCompletedSuccessfully = completed;
    stage.nextSectionId = param.nextSection;
    stage.nextLevelId = param.nextLevel;
    auto task = stage.Run();
    // Steps the application because the recording loader needs a frame before its task is done.
    ASSERT_TRUE(Finish(task, 1));
    EXPECT_TRUE(completed->Value());
    // Comparing the whole list also proves that the scene was requested exactly once.
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Map"});
    EXPECT_EQ(GameState::Progress().ActiveSectionId(), param.expectedSection);
    EXPECT_EQ(GameState::Progress().ActiveLevelId(), param.expectedLevel);
    // Saved at once: a fresh read of the store sees the same level.
    GameState::ForgetAll();
    EXPECT_EQ(GameState::Progress().ActiveSectionId(), param.expectedSection);
    EXPECT_EQ(GameState::Progress().ActiveLevelId(), param.expectedLevel);
}

// The section is compared before the level. From 1.9 to 2.1 is a step forward although the level
// number drops, while a next level of 1.4 leaves an active 2.1 alone although 4 is more than 1.
INSTANTIATE_TEST_SUITE_P(Levels, FinalStageTest,
                         ::testing::Values(FinalCase{"ActiveLevelCompleted", 1, 3, 1, 4, 1, 4},
                                           FinalCase{"LastLevelOfASection", 1, 9, 2, 1, 2, 1},
                                           FinalCase{"ReplayOfAnEarlierLevel", 2, 1, 1, 4, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoryStagesTest, GameCompletedStageSetsItsVariable) {
    auto completed = Assets::Create<GlobalBoolVariable>("GameCompleted");
    auto& stage = MakeStage<GameCompletedStage>("GameCompleted");
    stage.gameCompletedVariable = completed;
    auto task = stage.Run();
    // Checked without stepping the application: this stage has nothing to wait for and completes
    // within Run.
    EXPECT_TRUE(IsCompleted(task));
    EXPECT_TRUE(completed->Value());
}

// The indices count from 0 while the progress counts from 1, so the active level 2.3 is section
// index 1, level index 2.
struct OpeningsCase {
    const char* name;
    int sectionIndex, levelIndex; // of the level being played
    int expectedOpenings;
};

class ResetOpeningsTest : public StoryStagesTest, public ::testing::WithParamInterface<OpeningsCase> {};

TEST_P(ResetOpeningsTest, ResetsTheCountOnlyFromTheActiveLevelOn) {
    GameState::Progress().SetActiveSectionAndLevel(2, 3, false); // active level 2.3
    // Written straight to the store with a value other than 0, so a reset can be told from a count
    // that was left alone.
    store->SetInt("App.NumberOfOpenings", 7);
    auto section = Assets::Create<GlobalIntegerVariable>("Section");
    auto level = Assets::Create<GlobalIntegerVariable>("Level");
    section->SetValue(GetParam().sectionIndex);
    level->SetValue(GetParam().levelIndex);
    auto& stage = MakeStage<ResetApplicationOpeningTracker>("ResetOpenings");
    stage.currentSectionIndex = section;
    stage.currentLevelIndex = level;
    auto task = stage.Run();
    EXPECT_TRUE(IsCompleted(task));
    // The default of -1 keeps a missing key from passing as a count reset to 0.
    EXPECT_EQ(store->GetInt("App.NumberOfOpenings", -1), GetParam().expectedOpenings);
}

// Section comes first again. Indices 2, 0 mean level 3.1, which is past 2.3 and resets the count
// despite the lower level index. Indices 0, 6 mean level 1.7, which is before 2.3 and keeps the 7.
INSTANTIATE_TEST_SUITE_P(Levels, ResetOpeningsTest,
                         ::testing::Values(OpeningsCase{"ActiveLevel", 1, 2, 0},
                                           OpeningsCase{"LaterLevelOfTheActiveSection", 1, 4, 0},
                                           OpeningsCase{"LaterSection", 2, 0, 0},
                                           OpeningsCase{"EarlierLevelOfTheActiveSection", 1, 1, 7},
                                           OpeningsCase{"EarlierSectionWithAHigherLevel", 0, 6, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
