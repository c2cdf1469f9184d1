// A whole level built from code the way the level scenes build theirs: an action
// runner over an Actions container whose positions 1 and 2 are sub-levels holding
// the configured actions, with an intro before and the final stage after them.
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "FakeTaskPanel.h"
#include "Infrastructure/Settings/SettingsBoolVariable.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/Actions.h"
#include "Multiplication/App/Levels/ActionsRunner.h"
#include "Multiplication/App/Levels/CinematicStage.h"
#include "Multiplication/App/Levels/FinalStage.h"
#include "Multiplication/App/Levels/LevelStageSetup.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/ResolveTasksStage.h"
#include "Multiplication/App/Levels/SubLevel.h"
#include "Multiplication/App/Player/GameState.h"
#include "StageTestWorld.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Multiplication::App;
using namespace Hollowpine::Multiplication::App::Levels;
using Hollowpine::Infrastructure::Settings::SettingsBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalBoolVariable;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;
using Hollowpine::Tests::Answer;
using Hollowpine::Tests::FakeTaskPanel;

namespace {

// The tests have no task to wait for because the runner owns the run. The first entry in this list
// is their signal that the level has ended.
class RecordingSceneLoader : public ISceneLoader {
  public:
    std::vector<std::string> loads;
    Task<void> LoadScene(std::string sceneReference) override {
        loads.push_back(std::move(sceneReference));
        co_return;
    }
};

class LevelBuildTest : public Hollowpine::Tests::StageTestWorld {
  protected:
    void SetUp() override {
        StageTestWorld::SetUp();
        section = Assets::Create<GlobalIntegerVariable>("CurrentSectionIndex");
        level = Assets::Create<GlobalIntegerVariable>("CurrentLevelIndex");
        action = Assets::Create<GlobalIntegerVariable>("CurrentActionIndex");
        healths = Assets::Create<GlobalIntegerVariable>("PlayersHealths");
        // Three lives, so three wrong answers use up one run of an action.
        healths->InitialValue = 3;
        progress = Assets::Create<GlobalIntegerVariable>("Progress");
        proceedOnFail = Assets::Create<SettingsBoolVariable>("ProceedToNextActionOnFail");
        selection = Assets::Create<SettingsBoolVariable>("ActionSelectionUIEnabled");
        completed = Assets::Create<GlobalBoolVariable>("LastRunningLevelCompletedSuccessfully");
        loader = std::make_shared<RecordingSceneLoader>();
        // The variables count from 0 while the progress below takes ids that count from 1: indexes
        // 1 and 4 belong to section 2 and level 5.
        section->SetValue(1); // level 2.5
        level->SetValue(4);
        Player::GameState::Progress().SetActiveSectionAndLevel(2, 5, false);
    }

    // Level
    //   ActionsRunner
    //   Actions (StateMachine, Actions)
    //     Intro            CinematicStage                position 0
    //     Action1          SubLevel -> LevelStages        position 1: configuration action 0
    //       ResolveTasksStage
    //     Action2          SubLevel -> LevelStages        position 2: configuration action 1
    //       ResolveTasksStage
    //     Final            FinalStage
    void BuildLevel() {
        auto& root = CreateObject("Level");
        // Kept inactive until every reference is wired, because the runner begins to play as soon
        // as the tree is active.
        root.SetActive(false);
        panel = &root.CreateChild("TaskPanel").AddComponent<FakeTaskPanel>();
        proceed = &root.CreateChild("ProceedButton").AddComponent<Button>();

        auto& actionsObject = root.CreateChild("Actions");
        auto& actions = actionsObject.AddComponent<Actions>();
        actions.selectedActionIndex = action;

        // The order of the AddStage calls fixes the positions: Intro 0, Action1 1, Action2 2 and
        // Final 3.
        auto& intro = LevelStageSetup::AddStage<CinematicStage>(actionsObject, "Intro");
        intro.proceedButton = proceed;
        for (const char* name : {"Action1", "Action2"}) {
            auto& subLevel = LevelStageSetup::AddStage<SubLevel>(actionsObject, name);
            // The stages sit in a child of their own, so each sub-level has a separate container
            // and a repeat inside it does not move the outer position.
            auto& nested = subLevel.GetSceneObject().CreateChild("Stages");
            subLevel.stages = &nested.AddComponent<LevelStages>();
            auto& tasks = LevelStageSetup::AddStage<ResolveTasksStage>(nested, "ResolveTasksStage");
            // Both actions share one panel, so its script and its list of asked tasks run on from
            // Action1 into Action2.
            tasks.taskPanel = panel;
            tasks.playersHealths = healths;
            tasks.progress = progress;
            tasks.proceedToNextActionOnFailVariable = proceedOnFail;
            tasks.currentSectionIndex = section;
            tasks.currentLevelIndex = level;
            // This is the position in the outer container, where the intro takes 0. The configured
            // action is therefore one less: position 1 leads to configuration action 0.
            tasks.currentActionIndex = action;
        }
        auto& final = LevelStageSetup::AddStage<FinalStage>(actionsObject, "Final");
        final.sceneLoader = loader;
        final.sceneToLoad = "Map";
        final.lastRunningLevelCompletedSuccessfully = completed;
        final.nextSectionId = 2;
        // Becomes the active level once the final stage has run, up from the 5 set in SetUp.
        final.nextLevelId = 6;

        auto& runner = root.CreateChild("ActionsRunner").AddComponent<ActionsRunner>();
        runner.actions = &actions;
        // No test here enables the selection, so the runner goes straight to the intro without
        // waiting for a choice.
        runner.actionSelectionUIEnabledVariable = selection;
        runner.currentActionIndex = action;
        root.SetActive(true);
    }

    std::shared_ptr<GlobalIntegerVariable> section, level, action, healths, progress;
    std::shared_ptr<SettingsBoolVariable> proceedOnFail, selection;
    std::shared_ptr<GlobalBoolVariable> completed;
    std::shared_ptr<RecordingSceneLoader> loader;
    FakeTaskPanel* panel = nullptr;
    Button* proceed = nullptr;
};

TEST_F(LevelBuildTest, LevelPlaysItsActionsInOrderAndEndsOnTheMap) {
    BuildLevel();
    // Fourteen answers cover both actions, and the task at index 8 already belongs to the second.
    // One answer too few would make the panel throw.
    for (int i = 0; i < 14; ++i)
        panel->answers.push_back(Answer::Correct);
    // Without the press the intro would hold the level at position 0, however many frames pass.
    app.RunFrames(5);
    EXPECT_TRUE(panel->asked.empty()) << "the intro waits for the tap";
    proceed->Press();
    ASSERT_TRUE(app.RunUntil([&] { return !loader->loads.empty(); }, 60));

    ASSERT_EQ(panel->asked.size(), 14u);
    EXPECT_EQ(panel->asked[0].Multiplier1(), 2) << "position 1 asks configuration action 0";
    EXPECT_EQ(panel->asked[8].Multiplier1(), 3) << "position 2 asks configuration action 1";
    EXPECT_EQ(panel->asked[8].InputType(), Problems::InputType::Input);
    const auto events = analytics->Named("ActionCompleted");
    ASSERT_EQ(events.size(), 2u);
    // The id joins section, level and action, all counted from 1, so configuration action 0 is
    // reported as 2.5.1.
    EXPECT_EQ(*events[0].parameters.Find("actionId"), "2.5.1");
    EXPECT_EQ(*events[1].parameters.Find("actionId"), "2.5.2");
    EXPECT_EQ(loader->loads, std::vector<std::string>{"Map"});
    EXPECT_TRUE(completed->Value());
    EXPECT_EQ(Player::GameState::Progress().ActiveLevelId(), 6);
}

TEST_F(LevelBuildTest, OutOfLivesRepeatsOnlyTheActionInsideItsSubLevel) {
    BuildLevel();
    // Action 1: three wrong answers; asked again with full lives, then all correct.
    panel->answers = {Answer::Wrong, Answer::Wrong, Answer::Wrong};
    // The wrong answers use up the three lives before any of these is taken. The fourteen then
    // cover the whole repeat and Action2, just as in an undisturbed level.
    for (int i = 0; i < 14; ++i)
        panel->answers.push_back(Answer::Correct);
    app.RunFrames(5);
    proceed->Press();
    // The button is pressed only once. Had the failure sent the outer container back to the intro,
    // the level would wait there for another press and this would time out. The longer limit
    // leaves room for the repeat and the panel's wrong-answer pauses of 2.5.
    ASSERT_TRUE(app.RunUntil([&] { return !loader->loads.empty(); }, 120));
    const auto events = analytics->Named("ActionCompleted");
    // The failed run and its repeat both report 2.5.1, and the second action adds the third event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(*events[0].parameters.Find("completionStatus"), "Failed");
    EXPECT_EQ(*events[0].parameters.Find("actionId"), "2.5.1");
    EXPECT_EQ(*events[1].parameters.Find("actionId"), "2.5.1");
    EXPECT_EQ(*events[2].parameters.Find("actionId"), "2.5.2");
}

} // namespace
