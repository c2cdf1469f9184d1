/*
 * Plays scripted stages through LevelStages and checks the order in which they run, how a stage's
 * result moves the run back, on or to its end, and how time scale, errors, destruction and a
 * stored development key affect it. A test adds stages as children of an inactive container,
 * activates it, starts the run and pumps frames until the returned task completes. Scripted stages
 * append a record to one global list as they start, and the tests compare that list with the
 * expected order. The last suite checks the index arithmetic of the result objects alone, without
 * a scene.
 */
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Time.h"
#include "Engine/Storage/MemoryPreferenceStore.h"
#include "Infrastructure/IStateEnterHandler.h"
#include "Infrastructure/State.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/App/Levels/EmptyLevelStage.h"
#include "Multiplication/App/Levels/IWaitForUserInputStage.h"
#include "Multiplication/App/Levels/LevelStage.h"
#include "Multiplication/App/Levels/LevelStages.h"
#include "Multiplication/App/Levels/LevelStagesRunner.h"
#include "Multiplication/App/Levels/SkipNextStages.h"
#include "Multiplication/App/Levels/StageCanceled.h"
#include "Multiplication/App/Levels/StageCompleted.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;
using namespace Hollowpine::Multiplication::App::Levels;

namespace {

// Taken at the moment a stage starts, so the time scale and active flag are the ones the container
// had set up before calling the stage.
struct Run {
    std::string stage;
    float timeScale;
    std::int64_t frame;
    bool active;
};
// Global because the stages have no link to the fixture; SetUp must clear it or records of an
// earlier test would be compared too.
std::vector<Run> runs;

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& run : runs) names.push_back(run.stage);
    return names;
}

// A stage that notes its run, waits a frame and hands out scripted results.
class ScriptedStage : public LevelStage {
public:
    // Taken from the front, one per run; once empty, the stage completes normally. A stage
    // scripted with a single cancel therefore cancels on its first visit and passes on its second,
    // which keeps the going-back tests from looping forever.
    std::deque<StageRunResult> results;
    bool fail = false;

    Task<StageRunResult> Run() override {
        // Recorded before the first suspension, so a stage that later throws, or whose container
        // is destroyed while it waits, is still in the list.
        runs.push_back({GetSceneObject().Name(), Time::TimeScale(), Time::FrameCount(), GetSceneObject().ActiveSelf()});
        // This wait leaves the run unfinished when Play returns, which gives a test the chance to
        // destroy the container in the middle of a stage.
        co_await NextFrame();
        if (fail) throw std::runtime_error("stage broke");
        if (results.empty()) co_return std::make_shared<StageCompleted>();
        auto result = results.front();
        results.pop_front();
        co_return result;
    }
};

// Runs like its scripted base; the added interface is what lets the development key skip the stage
// that follows.
class WaitForTouchStage : public ScriptedStage, public IWaitForUserInputStage {};

// Tells a stage that merely ran again from one whose state was entered again.
class EnterCounter : public Component, public IStateEnterHandler {
public:
    int entries = 0;
    void OnEnterState() override { ++entries; }
};

class LevelStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        runs.clear();
        store = std::make_shared<MemoryPreferenceStore>();
        Preferences::SetCurrent(store);
        container = &CreateObject("LevelStages");
        // Stays inactive while a test adds its stages, so nothing can start on a half-built level.
        container->SetActive(false);
        machine = &container->AddComponent<StateMachine>();
        stages = &container->AddComponent<LevelStages>();
    }
    // Swaps in an empty store so that a development key written by one test cannot reach later
    // tests in the same process.
    void TearDown() override { Preferences::SetCurrent(std::make_shared<MemoryPreferenceStore>()); }

    // Call order is child order, and thus the expected run order. Without a parent the stage
    // becomes a direct child of the container.
    template <class S = ScriptedStage>
    S& AddStage(const std::string& name, SceneObject* parent = nullptr) {
        auto& object = (parent ? *parent : *container).CreateChild(name);
        object.AddComponent<State>();
        object.AddComponent<EnterCounter>();
        auto& stage = object.AddComponent<S>();
        // The first stage added becomes the initial state; later calls leave it alone.
        if (!machine->initialState) machine->initialState = object.GetComponent<State>();
        return stage;
    }
    // Activates the level and runs its first frame; then plays the container.
    Task<StageRunResult> Play() {
        container->SetActive(true);
        app.RunFrame();
        return stages->Run();
    }
    // A faulted task counts as completed too, so tests of errors can wait with it. The limit of 10
    // seconds turns a run that hangs into a false result.
    bool Finish(const Task<StageRunResult>& task) {
        return app.RunUntil([&] { return task.IsCompleted(); }, 10.0);
    }

    Application app;
    std::shared_ptr<MemoryPreferenceStore> store;
    // Non-owning pointers into the scene, set anew in SetUp; a test that destroys the container
    // must not use them afterwards.
    SceneObject* container = nullptr;
    StateMachine* machine = nullptr;
    LevelStages* stages = nullptr;
};

TEST_F(LevelStagesTest, StagesRunInChildOrderAndTheContainerCompletes) {
    AddStage("Intro");
    AddStage("ResolveTasksStage");
    AddStage("Final");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Intro", "ResolveTasksStage", "Final"}));
    EXPECT_NE(dynamic_cast<StageCompleted*>(task.Result().get()), nullptr);
}

// B's cancel takes the index from 1 to 0, so A runs again; B has no scripted result left on its
// second visit, completes, and C follows.
TEST_F(LevelStagesTest, CanceledStageGoesBackOneStage) {
    AddStage("A");
    AddStage("B").results = {std::make_shared<StageCanceled>()};
    AddStage("C");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "A", "B", "C"}));
}

// The index cannot drop below 0, so A repeats in place. Two runs but one state entry show that its
// state was never left in between.
TEST_F(LevelStagesTest, CanceledFirstStageRunsAgainWithoutLeavingItsState) {
    AddStage("A").results = {std::make_shared<StageCanceled>()};
    AddStage("B");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "A", "B"}));
    EXPECT_EQ(container->Find("A")->GetComponent<EnterCounter>()->entries, 1) << "the second Set() is ignored";
}

TEST_F(LevelStagesTest, SkipNextStagesEndsTheContainer) {
    AddStage("A").results = {std::make_shared<SkipNextStages>()};
    AddStage("B");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

// Group carries no stage itself, and the one below it must not be found through it.
TEST_F(LevelStagesTest, StageOnAGrandchildIsNotRun) {
    auto& group = container->CreateChild("Group");
    AddStage("A");
    AddStage("Nested", &group);
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

TEST_F(LevelStagesTest, InactiveStageIsActivatedByItsStateAndRun) {
    AddStage("A");
    // B is switched off before the run starts, so the search for stages has to include inactive
    // children.
    AddStage("B").GetSceneObject().SetActive(false);
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_TRUE(runs[1].active);
    EXPECT_FALSE(container->Find("A")->ActiveSelf()) << "the previous stage was left";
}

TEST_F(LevelStagesTest, EmptyContainerCompletesAtOnceWithoutTouchingTheTimeScale) {
    // 0.5 differs from both scales used for stages, 1.0 and 1.2, so a write by the empty run would
    // show.
    Time::SetTimeScale(0.5f);
    container->SetActive(true);
    app.RunFrame();
    auto task = stages->Run();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_NE(dynamic_cast<StageCompleted*>(task.Result().get()), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
}

// A is not a scripted stage and leaves no record, so an empty list after Play means B has not
// started yet.
TEST_F(LevelStagesTest, NextStageStartsInALaterUpdateThanThePreviousEnded) {
    AddStage<EmptyLevelStage>("A");
    AddStage("B");
    auto task = Play();
    EXPECT_TRUE(runs.empty()) << "B waits for the next update phase";
    app.RunFrame();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].stage, "B");
}

TEST_F(LevelStagesTest, StageErrorEndsTheRunWithThatError) {
    AddStage("A").fail = true;
    AddStage("B");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

// A has started inside Play and is waiting for its frame when the container goes; five more frames
// would be ample for B to start.
TEST_F(LevelStagesTest, DestroyedContainerRunsNoFurtherStage) {
    AddStage("A");
    AddStage("B");
    auto task = Play();
    Destroy(container);
    app.RunFrames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A"}));
}

// Nothing here calls Run on the container: the runner does it, and not at activation but in the
// first frame.
TEST_F(LevelStagesTest, RunnerStartsTheLevelOnTheFirstFrame) {
    container->AddComponent<LevelStagesRunner>();
    AddStage("A");
    AddStage("B");
    container->SetActive(true);
    EXPECT_TRUE(runs.empty());
    app.RunFrame();
    ASSERT_EQ(runs.size(), 1u);
    app.RunFrames(5);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
}

// The first run ends with the state machine on B, so the second must begin at index 0 and go back
// to A.
TEST_F(LevelStagesTest, SecondRunStartsAgainFromTheFirstStage) {
    AddStage("A");
    AddStage("B");
    auto first = Play();
    ASSERT_TRUE(Finish(first));
    auto second = stages->Run();
    ASSERT_TRUE(Finish(second));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "A", "B"}));
}

struct TimeScaleCase {
    const char* stageName;
    float timeScale;
};

class LevelStagesTimeScaleTest : public LevelStagesTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(LevelStagesTimeScaleTest, StageNameSetsTheTimeScale) {
    AddStage(GetParam().stageName);
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FLOAT_EQ(runs[0].timeScale, GetParam().timeScale);
    EXPECT_FLOAT_EQ(LevelStages::TimeScaleFor(GetParam().stageName), GetParam().timeScale);
}

// The lower-case name and the one with a trailing space get 1.2, which pins down an exact,
// case-sensitive comparison without trimming.
INSTANTIATE_TEST_SUITE_P(Names, LevelStagesTimeScaleTest,
                         ::testing::Values(TimeScaleCase{"Tutorial", 1.0f}, TimeScaleCase{"ResolveTasksStage", 1.0f},
                                           TimeScaleCase{"Intro", 1.2f}, TimeScaleCase{"tutorial", 1.2f},
                                           TimeScaleCase{"Tutorial ", 1.2f}, TimeScaleCase{"Final", 1.2f}),
                         [](const auto& info) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the space becomes an underscore. The cast is needed
                             // because isalnum is undefined for negative char values.
                             for (char c : std::string(info.param.stageName))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             // The index keeps names unique: the case with the trailing space
                             // becomes Tutorial_4, the first one Tutorial0.
                             return name + std::to_string(info.index);
                         });

struct SkipKeyCase {
    const char* name;
    // Separates a key that is absent from one stored as zero; both must leave the stage in.
    bool stored;
    int value;
    std::vector<std::string> expected;
};

class LevelStagesSkipKeyTest : public LevelStagesTest, public ::testing::WithParamInterface<SkipKeyCase> {};

TEST_P(LevelStagesSkipKeyTest, DevelopmentKeySkipsTheStageAfterAWaitForInputStage) {
    if (GetParam().stored) store->SetInt("Development_SkipResolveTaskStage", GetParam().value);
    AddStage<WaitForTouchStage>("WaitForTouch");
    AddStage("ResolveTasksStage");
    AddStage("Final");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    // The length of the expected list doubles as the expected flag: two names mean that the middle
    // stage was skipped.
    EXPECT_EQ(stages->SkipResolveTaskStage(), GetParam().expected.size() == 2);
    EXPECT_EQ(Names(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LevelStagesSkipKeyTest,
    ::testing::Values(SkipKeyCase{"Missing", false, 0, {"WaitForTouch", "ResolveTasksStage", "Final"}},
                      SkipKeyCase{"Zero", true, 0, {"WaitForTouch", "ResolveTasksStage", "Final"}},
                      SkipKeyCase{"One", true, 1, {"WaitForTouch", "Final"}},
                      SkipKeyCase{"AnyNonZero", true, -3, {"WaitForTouch", "Final"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The key is set, but Intro does not wait for input, so the stage after it still runs.
TEST_F(LevelStagesTest, DevelopmentKeyOnlyActsAfterAWaitForInputStage) {
    store->SetInt("Development_SkipResolveTaskStage", 1);
    AddStage("Intro");
    AddStage("ResolveTasksStage");
    auto task = Play();
    ASSERT_TRUE(Finish(task));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Intro", "ResolveTasksStage"}));
}

struct ResultCase {
    const char* name;
    std::shared_ptr<IStageRunResult> result;
    std::int32_t index;
    std::int32_t next;
};

class StageRunResultTest : public ::testing::TestWithParam<ResultCase> {};

TEST_P(StageRunResultTest, MapsTheCurrentIndexToTheNextOne) {
    EXPECT_EQ(GetParam().result->NextStageIndex(GetParam().index), GetParam().next);
}

// Completing at 3 gives 4 and canceling gives 2, while canceling at 0 stays at 0. Skipping yields
// the largest 32-bit value from any index, which lies past the end of a stage list; adding one to
// it would overflow.
INSTANTIATE_TEST_SUITE_P(
    Results, StageRunResultTest,
    ::testing::Values(ResultCase{"CompletedGoesOn", std::make_shared<StageCompleted>(), 3, 4},
                      ResultCase{"CanceledGoesBack", std::make_shared<StageCanceled>(), 3, 2},
                      ResultCase{"CanceledStaysAtZero", std::make_shared<StageCanceled>(), 0, 0},
                      ResultCase{"SkipEndsFromZero", std::make_shared<SkipNextStages>(), 0,
                                 std::numeric_limits<std::int32_t>::max()},
                      ResultCase{"SkipEndsFromAnywhere", std::make_shared<SkipNextStages>(), 7,
                                 std::numeric_limits<std::int32_t>::max()}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
