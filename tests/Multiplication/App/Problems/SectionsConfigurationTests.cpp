/*
 * Tests the way from JSON text to tasks: the text is parsed into records, a configuration indexes
 * them by section, level and action, and each request for an action builds a source of tasks. The
 * loader on top selects the resource for a game mode and, in custom mode, keeps the level
 * structure but draws tasks from the player's choice. Ids in the text count from 1, while the
 * calls count from 0. Broken input is followed through both loading and generation, since some
 * errors show up only at the second stage.
 */
#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/Configuration/JsonSectionsConfiguration.h"
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"
#include "tests/Multiplication/App/Problems/FakeStatistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;
using namespace Multiplication::App::Problems::Configuration;
using Multiplication::GameMode;
using testing::HasSubstr;

// The levels are out of order on purpose, so that position in the text cannot stand in for the id.
// Level 1.1 has three actions, 1.2 has one and 2.1 has two. The empty action and the unknown
// "comment" key must both be accepted.
constexpr const char* threeLevels = R"({
  "levels": [
    {"id": "2.1", "actions": [{"inputType": "Input", "problems": ["2x3"]}, {"repeatAll": [2, 3], "problems": ["4x4"]}]},
    {"id": "1.2", "actions": [{}], "comment": "ignored"},
    {"id": "1.1", "actions": [{"requiredProblems": ["1x1"], "problems": ["5x5"]},
                              {"problems": ["9x9"], "requiredProblems": ["2x2!", "3x3"]},
                              {"repeatAll": [], "problems": []}]}
  ]
})";

TEST(JsonSectionsConfiguration, CountsSectionsLevelsAndActionsWhateverTheOrder) {
    const JsonSectionsConfiguration configuration(Json::SectionsConfiguration::FromJson(threeLevels, "test"), "test");
    EXPECT_EQ(configuration.NumberOfSections(), 2);
    EXPECT_EQ(configuration.NumberOfLevelsFor(0), 2);
    EXPECT_EQ(configuration.NumberOfLevelsFor(1), 1);
    // Indexes (1, 0) mean section 2, level 1, which is the first entry in the text; (0, 0) is the
    // last one.
    EXPECT_EQ(configuration.NumberOfActionsFor(1, 0), 2) << "reads level 2.1";
    EXPECT_EQ(configuration.NumberOfActionsFor(0, 0), 3);
    EXPECT_EQ(configuration.NumberOfActionsFor(0, 1), 1);
}

TEST(JsonSectionsConfiguration, ActionRecordsDeriveTheirTypeInputAndProblems) {
    const JsonSectionsConfiguration configuration(Json::SectionsConfiguration::FromJson(threeLevels, "test"), "test");
    EXPECT_EQ(configuration.ActionAt(1, 0, 1).Type(), Json::ActionType::RepeatAll) << "repeatAll wins over problems";
    // This action has an empty repeatAll list, which counts as no rows at all, so the action falls
    // back to its predefined problems.
    EXPECT_EQ(configuration.ActionAt(0, 0, 2).Type(), Json::ActionType::Predefined);
    EXPECT_EQ(configuration.ActionAt(0, 1, 0).InputType(), InputType::Choice) << "the default input type";
    EXPECT_EQ(configuration.ActionAt(1, 0, 0).InputType(), InputType::Input);
    // In the text this action lists "problems" before "requiredProblems", yet the required ones
    // come first in the result. The two flags stand for required and fixed: "2x2!" sets both,
    // "3x3" only the first and the optional 9x9 neither.
    const auto& predefined = configuration.ActionAt(0, 0, 1).PredefinedProblems();
    ASSERT_EQ(predefined.size(), 3u);
    EXPECT_EQ(predefined[0], PredefinedProblem(2, 2, true, true));
    EXPECT_EQ(predefined[1], PredefinedProblem(3, 3, true, false));
    EXPECT_EQ(predefined[2], PredefinedProblem(9, 9, false, false));
}

TEST(JsonSectionsConfiguration, EveryRequestDrawsANewSourceOfTheRightGenerator) {
    const JsonSectionsConfiguration configuration(Json::SectionsConfiguration::FromJson(threeLevels, "test"), "test");
    auto statistics = std::make_shared<FakeStatistics>();
    // Gives rows 2 and 3 exactly one studied fact, answered wrongly, so the repeat action below
    // has to include it.
    statistics->Study(2, 7, false);
    const auto predefined = configuration.GetProblemsForAction(1, 0, 0, statistics);
    EXPECT_EQ(predefined->Problems().size(), 1u);
    EXPECT_EQ(predefined->Problems()[0].InputType(), InputType::Input);
    const auto repeat = configuration.GetProblemsForAction(1, 0, 1, statistics);
    ASSERT_FALSE(repeat->Problems().empty());
    // Whatever the draw, the repeat stays on rows 2 and 3 and asks their one studied fact;
    // the action's own "problems" (4 x 4) are not asked.
    bool asksTheStudiedFact = false;
    for (const auto& problem : repeat->Problems()) {
        const int a = problem.Multiplier1(), b = problem.Multiplier2();
        EXPECT_TRUE(a == 2 || a == 3 || b == 2 || b == 3) << a << "x" << b;
        EXPECT_FALSE(a == 4 && b == 4);
        asksTheStudiedFact = asksTheStudiedFact || (a == 2 && b == 7) || (a == 7 && b == 2);
    }
    EXPECT_TRUE(asksTheStudiedFact);
    repeat->OnProblemResolvedCorrectly(repeat->Problems()[0]);
    EXPECT_EQ(statistics->correct.size(), 1u) << "answers reach the statistics";
    // The first source is still held here, so its address cannot have been reused: a different
    // pointer really means a new source.
    EXPECT_NE(configuration.GetProblemsForAction(1, 0, 0, statistics), predefined);
}

TEST(JsonSectionsConfiguration, UnknownLevelsAndActionsAreRefused) {
    const JsonSectionsConfiguration configuration(Json::SectionsConfiguration::FromJson(threeLevels, "test"), "test");
    auto statistics = std::make_shared<FakeStatistics>();
    // Three kinds of index are tried: a third section, a second level in section 2 and a third
    // action in level 2.1. A missing section or level gives a different exception type from an
    // action index past the end of an existing level.
    EXPECT_THROW((void)configuration.NumberOfLevelsFor(2), Engine::KeyNotFoundException);
    EXPECT_THROW((void)configuration.NumberOfActionsFor(1, 1), Engine::KeyNotFoundException);
    EXPECT_THROW((void)configuration.GetProblemsForAction(1, 0, 2, statistics), Engine::ArgumentOutOfRangeException);
}

struct BadTextCase {
    const char* name;
    // Owns its text, unlike the other members, because one case puts its JSON together at run
    // time.
    std::string text;
    const char* offending;
    // True when the error must come from parsing or from building the configuration, false when it
    // appears only once tasks are requested.
    bool failsAtLoad;
};

class BadConfiguration : public testing::TestWithParam<BadTextCase> {};

TEST_P(BadConfiguration, FailsNamingTheResourceAndTheText) {
    const auto& c = GetParam();
    const std::string resource = "Configuration/Broken";
    auto statistics = std::make_shared<FakeStatistics>();
    try {
        const JsonSectionsConfiguration configuration(Json::SectionsConfiguration::FromJson(c.text, resource), resource);
        // Reached only if loading succeeded, so a case that should have failed by then is reported
        // here. The remaining cases must throw in the request that follows.
        ASSERT_FALSE(c.failsAtLoad) << "loading should have failed";
        (void)configuration.GetProblemsForAction(0, 0, 0, statistics);
        FAIL() << "generation should have failed";
    } catch (const Engine::Exception& error) {
        // The message has to name the resource as well as the offending text, whichever stage
        // threw it.
        EXPECT_THAT(error.what(), HasSubstr(resource));
        EXPECT_THAT(error.what(), HasSubstr(c.offending));
    }
}

// Problem texts and input types are read only when tasks are requested, hence false in the last
// three cases. "1.1" and "1-1" name the same level, so the pair is a duplicate. The number 22e2222
// is refused even under a key that is otherwise unused, and the hundred nested arrays are properly
// closed, so depth is their only fault. Messages count actions from 1, and 'choice' fails because
// case matters.
INSTANTIATE_TEST_SUITE_P(
    Table, BadConfiguration,
    testing::Values(BadTextCase{"NotJson", R"({"levels": [)", "not valid JSON", true},
                    BadTextCase{"NumberBeyondDouble", R"({"levels": [{"id": "1.1", "x": 22e2222}]})", "not valid JSON",
                                true},
                    BadTextCase{"NestedTooDeep", R"({"levels": )" + std::string(100, '[') + std::string(100, ']') + "}",
                                "deep", true},
                    BadTextCase{"LevelIdWithoutNumbers", R"({"levels": [{"id": "first"}]})", "'first'", true},
                    BadTextCase{"LevelWithoutId", R"({"levels": [{"actions": []}]})", "no \"id\"", true},
                    BadTextCase{"DuplicateLevel", R"({"levels": [{"id": "1.1"}, {"id": "1-1"}]})", "1-1", true},
                    BadTextCase{"WrongJsonType", R"({"levels": [{"id": "1.1", "actions": [{"repeatAll": "7"}]}]})",
                                "\"repeatAll\"", true},
                    BadTextCase{"BadProblemText",
                                R"({"levels": [{"id": "1.1", "actions": [{"problems": ["2x2", "3*4"]}]}]})",
                                "'3*4'", false},
                    BadTextCase{"BadRequiredText", R"({"levels": [{"id": "1.1", "actions": [{"requiredProblems": ["x"]}]}]})",
                                "level 1.1, action 1", false},
                    BadTextCase{"UnknownInputType",
                                R"({"levels": [{"id": "1.1", "actions": [{"inputType": "choice", "problems": ["2x2"]}]}]})",
                                "'choice'", false}),
    [](const testing::TestParamInfo<BadTextCase>& info) { return info.param.name; });

// The two resources differ in their number of sections, one against two, so the count shows which
// of them was loaded.
std::map<std::string, std::string> Resources() {
    return {{SectionConfigurationLoader::X10Resource, R"({"levels": [{"id": "1.1", "actions": [{"problems": ["2x2"]}]}]})"},
            {SectionConfigurationLoader::X12Resource, threeLevels}};
}

TEST(SectionConfigurationLoader, EachModeReadsItsResource) {
    std::vector<std::string> read;
    const auto resources = Resources();
    // Records each requested name and then answers from the map. An unexpected name makes at()
    // throw, which fails the test instead of loading something else.
    const TextResourceReader reader = [&](const std::string& name) {
        read.push_back(name);
        return resources.at(name);
    };
    EXPECT_EQ(SectionConfigurationLoader::LoadFor(GameMode::x10, nullptr, reader)->NumberOfSections(), 1);
    EXPECT_EQ(SectionConfigurationLoader::LoadFor(GameMode::x12, nullptr, reader)->NumberOfSections(), 2);
    // The names are spelled out instead of using the loader's constants, so a changed constant is
    // noticed. The comparison also shows that each mode reads one resource, and in which order.
    EXPECT_EQ(read, (std::vector<std::string>{"Configuration/LevelsConfiguration_x10",
                                              "Configuration/LevelsConfiguration_x12"}));
}

TEST(SectionConfigurationLoader, CustomModeKeepsTheX12StructureAndDrawsFromTheChoice) {
    const auto resources = Resources();
    const TextResourceReader reader = [&](const std::string& name) { return resources.at(name); };
    const auto x12 = SectionConfigurationLoader::LoadFor(GameMode::x12, nullptr, reader);
    // The test keeps its own pointer to the choice so that it can change the operands after
    // loading.
    const auto choice = std::make_shared<FakeCustomModeChoice>(std::vector<int>{7}, std::vector<int>{8}, false);
    const auto custom = SectionConfigurationLoader::LoadFor(GameMode::Custom, choice, reader);
    ASSERT_EQ(custom->NumberOfSections(), x12->NumberOfSections());
    for (int s = 0; s < x12->NumberOfSections(); ++s) {
        ASSERT_EQ(custom->NumberOfLevelsFor(s), x12->NumberOfLevelsFor(s));
        for (int l = 0; l < x12->NumberOfLevelsFor(s); ++l)
            EXPECT_EQ(custom->NumberOfActionsFor(s, l), x12->NumberOfActionsFor(s, l));
    }
    auto statistics = std::make_shared<FakeStatistics>();
    // This action's own text is 2x3. In custom mode it supplies only the input type, and the
    // operands come from the choice as 7 and 8.
    const auto source = custom->GetProblemsForAction(1, 0, 0, statistics);
    ASSERT_EQ(source->Problems().size(), 6u) << "the x12 action is answered on the keypad";
    for (const auto& problem : source->Problems()) EXPECT_EQ(problem, MultiplicationProblem(7, 8, InputType::Input));
    // Changes the shared object after the configuration was built. Operands copied at load time
    // would still give 7 in the next request. Swapping is off, so the new 3 must be the first
    // multiplier.
    choice->operand1 = {3};
    EXPECT_EQ(custom->GetProblemsForAction(1, 0, 0, statistics)->Problems()[0].Multiplier1(), 3)
        << "a changed choice is read at the next request";
}

TEST(SectionConfigurationLoader, AnUnknownModeIsNotSupported) {
    try {
        (void)SectionConfigurationLoader::LoadFor(static_cast<GameMode>(7), nullptr);
        FAIL();
    } catch (const Engine::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "The specified '7' mode is not supported");
    }
    // The reader returns valid text, so the missing choice is the only reason to fail. The other
    // modes accept a null choice, as the tests above show.
    EXPECT_THROW((void)SectionConfigurationLoader::LoadFor(GameMode::Custom, nullptr, [](const std::string&) {
        return std::string(threeLevels);
    }), Engine::ArgumentNullException);
}

TEST(TextResources, AMissingResourceNamesItself) {
    try {
        (void)TextResources::Read("Configuration/DoesNotExist");
        FAIL();
    } catch (const Engine::Exception& error) {
        EXPECT_THAT(error.what(), HasSubstr("Configuration/DoesNotExist"));
    }
}

} // namespace
} // namespace Hollowpine::Tests
