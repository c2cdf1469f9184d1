/*
 * Checks when UpdateStatisticsStage adds marked answers to the statistics of its multiplier, and
 * to which items. The game mode, the active level and the level being played are set first, then
 * the stage runs and must complete without a frame. GameState is then made to forget what it
 * holds, so the counts that are compared come from the store. Levels that should not mark still
 * have to end as completed.
 */
#include "Engine/Core/Asset.h"
#include "Engine/Core/SceneObject.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Levels/UpdateStatisticsStage.h"
#include "Multiplication/App/Player/GameState.h"
#include "StageTestWorld.h"

#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using namespace Hollowpine::Multiplication;
using namespace Hollowpine::Multiplication::App::Levels;
using Hollowpine::Infrastructure::Variables::GlobalIntegerVariable;
using Hollowpine::Multiplication::App::Player::GameState;

namespace {

// One row of the table. Indices count from 0 and the active level from 1, so level 2.3 is written
// as 1, 2.
struct MarkCase {
    const char* name;
    GameMode mode;
    int sectionIndex, levelIndex; // of the level being played; the active level is 2.3
    bool marks;
};

class UpdateStatisticsStageTest : public Hollowpine::Tests::StageTestWorld,
                                  public ::testing::WithParamInterface<MarkCase> {};

TEST_P(UpdateStatisticsStageTest, MarksTheRowOnlyWhereTheLevelIntroducesIt) {
    const auto& param = GetParam();
    GameState::Mode().SetValue(param.mode);
    GameState::Progress().SetActiveSectionAndLevel(2, 3, false);
    auto section = Assets::Create<GlobalIntegerVariable>("Section");
    auto level = Assets::Create<GlobalIntegerVariable>("Level");
    section->SetValue(param.sectionIndex);
    level->SetValue(param.levelIndex);
    auto& stage = CreateObject("UpdateStatistics").AddComponent<UpdateStatisticsStage>();
    stage.multiplier = 7;
    stage.currentSectionIndex = section;
    stage.currentLevelIndex = level;
    stage.supportedGameModes = {GameMode::x10, GameMode::x12};

    auto task = stage.Run();
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_NE(dynamic_cast<StageCompleted*>(task.Result().get()), nullptr);

    // Saved: a fresh read of the store sees the marks.
    GameState::ForgetAll();
    const auto statistics = GameState::Statistics();
    const int expected = param.marks ? 1 : 0;
    // Row 7 is sampled at both ends, 0 and 12, and in the swapped order 12 × 7. The item 7 × 7 is
    // its own mirror, so it receives both marks, and 6 × 6 lies outside the row and must stay at
    // 0.
    EXPECT_EQ(statistics->Item(7, 0).NumberOfMarkedAnswers(), expected);
    EXPECT_EQ(statistics->Item(7, 12).NumberOfMarkedAnswers(), expected);
    EXPECT_EQ(statistics->Item(12, 7).NumberOfMarkedAnswers(), expected);
    EXPECT_EQ(statistics->Item(7, 7).NumberOfMarkedAnswers(), param.marks ? 2 : 0) << "the square is marked twice";
    EXPECT_EQ(statistics->Item(6, 6).NumberOfMarkedAnswers(), 0);
}

// Inside the active section only the active level marks: 2.1 and 2.6 do not. Level 1.5, in a
// section already passed, marks as well. Custom is missing from the supported modes, so it blocks
// the marks even on the active level.
INSTANTIATE_TEST_SUITE_P(Levels, UpdateStatisticsStageTest,
                         ::testing::Values(MarkCase{"ActiveLevel", GameMode::x12, 1, 2, true},
                                           MarkCase{"EarlierLevelOfTheActiveSection", GameMode::x12, 1, 0, false},
                                           MarkCase{"LaterLevelOfTheActiveSection", GameMode::x12, 1, 5, false},
                                           MarkCase{"LevelOfAnEarlierSection", GameMode::x10, 0, 4, true},
                                           MarkCase{"ModeNotListed", GameMode::Custom, 1, 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
