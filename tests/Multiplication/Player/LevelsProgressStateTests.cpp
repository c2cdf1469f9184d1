/*
 * Checks how the active section and level move, and how the pair before them is remembered and
 * stored. Most tests change one LevelsProgressState and load another from the same store, so they
 * see what was saved and not what is in memory. A common start made of two moves gives the active
 * and the previous pair different values, which exposes a mix-up between them. The safe flag
 * decides whether a move to an earlier level is ignored or carried out.
 */
#include "Multiplication/Player/LevelsProgressState.h"

#include "Engine/Core/Exceptions.h"
#include "tests/Multiplication/Player/PlayerDataTestStore.h"

#include <gtest/gtest.h>

using Hollowpine::Multiplication::Player::LevelProgressStateData;
using Hollowpine::Multiplication::Player::LevelsProgressState;

namespace Hollowpine::Tests {
namespace {

class LevelsProgressStateTest : public PlayerDataTest {
protected:
    // Active 2.3, previous 1.4, stored.
    std::unique_ptr<LevelsProgressState> StartAt23() {
        // From the default 1.1 the first move gives active 1.4 and previous 1.1, the second active
        // 2.3 and previous 1.4. Each move saves, so no separate save is needed before the load.
        auto progress = LevelsProgressState::Load();
        progress->SetActiveSectionAndLevel(1, 4, false);
        progress->SetActiveSectionAndLevel(2, 3, false);
        return LevelsProgressState::Load();
    }
};

TEST_F(LevelsProgressStateTest, FirstStartIsLevel11WithPrevious11) {
    const auto progress = LevelsProgressState::Load();
    EXPECT_EQ(progress->ActiveSectionId(), 1);
    EXPECT_EQ(progress->ActiveLevelId(), 1);
    EXPECT_EQ(progress->PreviuosActiveSectionId(), 1);
    EXPECT_EQ(progress->PreviuosActiveLevelId(), 1);
    EXPECT_EQ(progress->ActiveLevelCode(), 101);
}

// The expected values are codes, section times 100 plus level: 203 is level 3 of section 2.
struct MoveCase {
    const char* name;
    int sectionId, levelId;
    bool safe;
    int expectedActive, expectedPrevious;
};

class ProgressMoveTest : public LevelsProgressStateTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ProgressMoveTest, MovesForwardOnlyWhenSafe) {
    const auto& c = GetParam();
    StartAt23()->SetActiveSectionAndLevel(c.sectionId, c.levelId, c.safe);
    const auto stored = LevelsProgressState::Load();
    EXPECT_EQ(stored->ActiveLevelCode(), c.expectedActive);
    // Combined the same way as the active code, so 1 and 4 compare as 104.
    EXPECT_EQ(stored->PreviuosActiveSectionId() * 100 + stored->PreviuosActiveLevelId(), c.expectedPrevious);
}

// The start is active 203 and previous 104, and a safe move backwards changes neither. The section
// outranks the level, so 1.5 is earlier than 2.3 although 5 is more than 3. Moving to the same
// level is not ignored: the previous pair becomes 203 too.
INSTANTIATE_TEST_SUITE_P(
    LevelsProgressState, ProgressMoveTest,
    ::testing::Values(MoveCase{"EarlierLevelOfTheSameSection", 2, 1, true, 203, 104},
                      MoveCase{"LaterLevelOfAnEarlierSection", 1, 5, true, 203, 104},
                      MoveCase{"TheSameLevel", 2, 3, true, 203, 203},
                      MoveCase{"NextSection", 3, 1, true, 301, 203},
                      MoveCase{"NextLevel", 2, 4, true, 204, 203},
                      MoveCase{"BackwardsWhenNotSafe", 1, 2, false, 102, 203}),
    [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST_F(LevelsProgressStateTest, ActiveLevelCodeOf31Is301) {
    auto progress = LevelsProgressState::Load();
    progress->SetActiveSectionAndLevel(3, 1, true);
    EXPECT_EQ(progress->ActiveLevelCode(), 301);
}

TEST_F(LevelsProgressStateTest, ResetPreviuosActiveDataCopiesTheActivePairAndSaves) {
    // The changed object is a temporary that is gone after this statement, so the new values can
    // be found only in the store.
    StartAt23()->ResetPreviuosActiveData();
    const auto stored = LevelsProgressState::Load();
    EXPECT_EQ(stored->PreviuosActiveSectionId(), 2);
    EXPECT_EQ(stored->PreviuosActiveLevelId(), 3);
}

TEST_F(LevelsProgressStateTest, ResetPutsEveryIdBackTo1AndSaves) {
    StartAt23()->Reset();
    EXPECT_EQ(LevelsProgressState::Load()->Data(), LevelProgressStateData{});
}

TEST_F(LevelsProgressStateTest, StoredEncryptedWithTheKeysLetterForLetter) {
    StartAt23();
    EXPECT_FALSE(store->HasKey("levels_progress")); // only the encrypted entry
    const auto json = Engine::Json::Value::parse(Engine::EncryptedPreferences::GetString("levels_progress"));
    // The differing spellings of "previous" belong to the stored format. A renamed key would be
    // missing from existing records and would read as its default of 1.
    EXPECT_EQ(json, (Engine::Json::Value{{"activeSectionId", 2},
                                         {"previousActiveSectionId", 1},
                                         {"activeLevelId", 3},
                                         {"previuosActiveLevelId", 4}}));
}

TEST_F(LevelsProgressStateTest, MissingKeysKeepTheirDefaultOf1) {
    // An incomplete record is not a broken one: the absent ids take their defaults and no error is
    // logged.
    Engine::EncryptedPreferences::SetString("levels_progress", R"({"activeSectionId": 4})");
    const auto progress = LevelsProgressState::Load();
    EXPECT_EQ(progress->ActiveSectionId(), 4);
    EXPECT_EQ(progress->ActiveLevelId(), 1);
    EXPECT_EQ(progress->PreviuosActiveSectionId(), 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(LevelsProgressStateTest, MissingDataIsRefused) {
    // Caught by hand because the parameter name is checked as well; FAIL covers the case where
    // nothing is thrown.
    try {
        LevelsProgressState progress(nullptr);
        FAIL() << "accepted missing data";
    } catch (const Engine::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "data");
    }
}

} // namespace
} // namespace Hollowpine::Tests
