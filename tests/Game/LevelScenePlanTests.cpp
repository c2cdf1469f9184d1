/*
 * Checks how a configuration of sections and levels becomes the plan a level scene is built from:
 * its actions, the row it introduces, and what follows it. Most tests parse the small
 * configuration below and plan one level of it, and the expected results depend on the
 * neighbouring levels as well, because tutorials and next levels follow from playing order. Others
 * cover reading a level from an argument and naming its scene, and the last one plans every level
 * of the configurations the game ships with.
 */
#include "Game/Scenes/LevelScenePlan.h"

#include <gtest/gtest.h>

using namespace Hollowpine::Game;
namespace Json = Hollowpine::Multiplication::App::Problems::Configuration::Json;
using Hollowpine::Multiplication::App::Problems::InputType;

namespace {

// Out of order on purpose: playing order is by section, then level.
constexpr const char* Levels = R"({"levels": [
  {"id": "2.1", "actions": []},
  {"id": "1.2", "actions": [{"inputType": "Choice", "requiredProblems": ["0x1!", "0x2", "3x0"], "problems": ["0x5"]}]},
  {"id": "1.1", "actions": []},
  {"id": "1.3", "actions": [{"inputType": "Choice", "requiredProblems": ["0x4", "0x7"]},
                            {"inputType": "Input", "problems": ["1x1"]}]},
  {"id": "2.2", "actions": [{"inputType": "Input", "requiredProblems": ["2x1!", "2x2", "3x4"]}]},
  {"id": "2.3", "actions": [{"repeatAll": [0, 2]}]}
]})";

// Parses the text afresh on each call, so no test sees another's configuration.
Json::SectionsConfiguration Configuration() { return Json::SectionsConfiguration::FromJson(Levels, "test"); }

TEST(LevelScenePlanTest, LevelsComeInPlayingOrder) {
    const auto levels = LevelsOf(Configuration());
    std::vector<std::string> names;
    for (const auto& level : levels)
        names.push_back(level.ToString());
    EXPECT_EQ(names, (std::vector<std::string>{"1.1", "1.2", "1.3", "2.1", "2.2", "2.3"}));
}

TEST(LevelScenePlanTest, RowIsIntroducedByTheFirstLevelWhoseRequiredTasksShareIt) {
    // The 0 is the left operand in 0x1! and 0x2 but the right one in 3x0, so a row is shared
    // whichever side it stands on.
    const auto first = PlanLevel(Configuration(), {1, 2});
    EXPECT_EQ(first.introducedRow, 0);
    // Level 1.3 asks row 0 again: no second tutorial.
    EXPECT_FALSE(PlanLevel(Configuration(), {1, 3}).introducedRow.has_value());
    // 2x1, 2x2, 3x4 share no operand.
    EXPECT_FALSE(PlanLevel(Configuration(), {2, 2}).introducedRow.has_value());
    // The custom mode has no tutorials.
    EXPECT_FALSE(PlanLevel(Configuration(), {1, 2}, false).introducedRow.has_value());
}

TEST(LevelScenePlanTest, ActionsKeepTheirInputTypesInOrder) {
    // A level without actions gives an empty plan, not an error.
    EXPECT_TRUE(PlanLevel(Configuration(), {1, 1}).actions.empty());
    EXPECT_EQ(PlanLevel(Configuration(), {1, 3}).actions,
              (std::vector<InputType>{InputType::Choice, InputType::Input}));
    // A repeat action without an input type is answered by choice.
    EXPECT_EQ(PlanLevel(Configuration(), {2, 3}).actions, std::vector<InputType>{InputType::Choice});
}

TEST(LevelScenePlanTest, LastLevelOfASectionEndsItAndNamesTheNextSection) {
    // 1.3 is the highest level of section 1, so the next level crosses over to 2.1, although 2.1
    // comes first in the text.
    const auto end = PlanLevel(Configuration(), {1, 3});
    EXPECT_TRUE(end.endsSection);
    ASSERT_TRUE(end.nextLevel.has_value());
    EXPECT_EQ(*end.nextLevel, LevelDescriptor(2, 1));
    const auto middle = PlanLevel(Configuration(), {1, 2});
    EXPECT_FALSE(middle.endsSection);
    EXPECT_EQ(*middle.nextLevel, LevelDescriptor(1, 3));
    // The very last level still ends its section, but has no next level to name.
    const auto last = PlanLevel(Configuration(), {2, 3});
    EXPECT_TRUE(last.endsSection);
    EXPECT_FALSE(last.nextLevel.has_value());
}

TEST(LevelScenePlanTest, UnknownLevelFails) {
    EXPECT_THROW((void)PlanLevel(Configuration(), {3, 1}), std::out_of_range);
    // Section 1 exists but stops at 1.3, so a known section doesn't excuse an unknown level.
    EXPECT_THROW((void)PlanLevel(Configuration(), {1, 4}), std::out_of_range);
}

struct LevelArgument {
    const char* name;
    const char* text;
    // Empty means that the text must be refused.
    std::optional<LevelDescriptor> expected;
};

class LevelArgumentTest : public ::testing::TestWithParam<LevelArgument> {};

TEST_P(LevelArgumentTest, IsReadStrictly) { EXPECT_EQ(ParseLevelArgument(GetParam().text), GetParam().expected); }

// The whole text has to match: "1.2x" is refused for its tail and "1." for its missing level.
// Numbers start at one, so "0.1" is refused, and "10.12" is section 10, level 12, not a decimal
// fraction. The names become part of the test names, where GoogleTest wants letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Arguments, LevelArgumentTest,
    ::testing::Values(LevelArgument{"Plain", "1.2", LevelDescriptor(1, 2)},
                      LevelArgument{"TwoDigits", "10.12", LevelDescriptor(10, 12)},
                      LevelArgument{"OtherSeparator", "1-2", std::nullopt}, LevelArgument{"Zero", "0.1", std::nullopt},
                      LevelArgument{"Trailing", "1.2x", std::nullopt}, LevelArgument{"Negative", "-1.2", std::nullopt},
                      LevelArgument{"NoLevel", "1.", std::nullopt}, LevelArgument{"Words", "abc", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelScenePlanTest, SceneNameCarriesTheLevel) { EXPECT_EQ(LevelSceneName({3, 4}), "Level3.4"); }

TEST(LevelScenePlanTest, ShippedConfigurationsPlanEveryLevel) {
    for (const auto mode : {Hollowpine::Multiplication::GameMode::x10, Hollowpine::Multiplication::GameMode::x12}) {
        const auto configuration = ConfigurationFor(mode);
        const auto levels = LevelsOf(configuration);
        // Stops here on an empty list, since levels.back() below needs at least one level.
        ASSERT_FALSE(levels.empty());
        int tutorials = 0;
        for (const auto& level : levels)
            tutorials += PlanLevel(configuration, level).introducedRow.has_value();
        // Every row of the mode is introduced once, except the ones reached only by review levels.
        EXPECT_GE(tutorials, 10) << ToString(mode);
        EXPECT_FALSE(PlanLevel(configuration, levels.back()).nextLevel.has_value());
    }
}

} // namespace
