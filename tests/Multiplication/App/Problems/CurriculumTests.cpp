// Checks of the authored level resources of both table modes.
#include "Engine/Core/Random.h"
#include "Multiplication/App/Problems/Configuration/JsonSectionsConfiguration.h"
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"
#include "tests/Multiplication/App/Problems/FakeStatistics.h"

#include <gtest/gtest.h>

#include <set>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;
using namespace Multiplication::App::Problems::Configuration;
using Multiplication::GameMode;

struct CurriculumCase {
    const char* resource;
    GameMode mode;
    int largestOperand;
};

class Curriculum : public testing::TestWithParam<CurriculumCase> {
protected:
    std::unique_ptr<JsonSectionsConfiguration> Load() const {
        const std::string resource = GetParam().resource;
        return std::make_unique<JsonSectionsConfiguration>(
            Json::SectionsConfiguration::FromJson(TextResources::Read(resource), resource), resource);
    }
};

TEST_P(Curriculum, LevelIdsRunWithoutGaps) {
    const auto configuration = Load();
    std::set<std::pair<int, int>> declared;
    for (const auto& level : configuration->Configuration().levels) {
        const auto descriptor = LevelDescriptor::Parse(level.id);
        EXPECT_EQ(descriptor.ToString(), level.id) << "ids are written section.level";
        declared.emplace(descriptor.SectionId(), descriptor.LevelId());
    }
    std::size_t addressed = 0;
    for (int s = 0; s < configuration->NumberOfSections(); ++s) {
        for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
            EXPECT_TRUE(declared.contains({s + 1, l + 1})) << s + 1 << "." << l + 1;
            ++addressed;
        }
    }
    EXPECT_EQ(addressed, declared.size()) << "every declared level is reachable";
}

TEST_P(Curriculum, HasTheSectionsAndLevelsTheGameNames) {
    const auto configuration = Load();
    EXPECT_GE(configuration->NumberOfSections(), 9);
    EXPECT_GE(configuration->NumberOfLevelsFor(0), 6);
    EXPECT_GE(configuration->NumberOfLevelsFor(1), 6);
    for (const auto& [section, level] : {std::pair{2, 1}, {2, 6}, {4, 1}, {7, 1}, {9, 1}})
        EXPECT_GE(configuration->NumberOfLevelsFor(section - 1), level) << section << "." << level;
    // Each section opens with its cut-scene level and has practice and review actions.
    for (int s = 0; s < configuration->NumberOfSections(); ++s) {
        EXPECT_EQ(configuration->NumberOfActionsFor(s, 0), 0) << "section " << s + 1;
        bool repeat = false;
        std::set<InputType> inputs;
        for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
            for (int a = 0; a < configuration->NumberOfActionsFor(s, l); ++a) {
                const auto& action = configuration->ActionAt(s, l, a);
                repeat = repeat || action.Type() == Json::ActionType::RepeatAll;
                inputs.insert(action.InputType());
            }
        }
        EXPECT_TRUE(repeat) << "section " << s + 1 << " has a review";
        EXPECT_EQ(inputs.size(), 2u) << "section " << s + 1 << " mixes choice and keypad";
    }
}

TEST_P(Curriculum, EveryProblemTextParsesWithOperandsOfTheTables) {
    const auto configuration = Load();
    for (int s = 0; s < configuration->NumberOfSections(); ++s) {
        for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
            for (int a = 0; a < configuration->NumberOfActionsFor(s, l); ++a) {
                const auto& action = configuration->ActionAt(s, l, a);
                SCOPED_TRACE(action.location);
                for (const auto& problem : action.PredefinedProblems()) {
                    EXPECT_TRUE(problem.Multiplier1() >= 0 && problem.Multiplier1() <= GetParam().largestOperand);
                    EXPECT_TRUE(problem.Multiplier2() >= 0 && problem.Multiplier2() <= GetParam().largestOperand);
                }
                for (const int row : action.RepeatAllMultipliers()) EXPECT_TRUE(row >= 0 && row <= GetParam().largestOperand);
                EXPECT_TRUE(action.Type() == Json::ActionType::RepeatAll || !action.PredefinedProblems().empty());
            }
        }
    }
}

// A fresh history, a fully studied one, and the custom mode's default choice.
TEST_P(Curriculum, EveryActionYieldsTasksInEveryMode) {
    Engine::Random::InitState(21);
    auto fresh = std::make_shared<FakeStatistics>();
    auto studied = std::make_shared<FakeStatistics>();
    studied->StudyEverything();
    const auto choice = std::make_shared<FakeCustomModeChoice>(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                               std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
    std::vector<std::shared_ptr<ISectionConfiguration>> configurations{
        SectionConfigurationLoader::LoadFor(GetParam().mode, nullptr)};
    if (GetParam().mode == GameMode::x12) configurations.push_back(SectionConfigurationLoader::LoadFor(GameMode::Custom, choice));
    for (const auto& configuration : configurations) {
        for (int s = 0; s < configuration->NumberOfSections(); ++s) {
            for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
                for (int a = 0; a < configuration->NumberOfActionsFor(s, l); ++a) {
                    for (const auto& statistics : {fresh, studied}) {
                        const auto source = configuration->GetProblemsForAction(s, l, a, statistics);
                        SCOPED_TRACE(std::to_string(s + 1) + "." + std::to_string(l + 1) + " action " + std::to_string(a + 1));
                        ASSERT_FALSE(source->Problems().empty());
                        EXPECT_LE(source->Problems().size(), 8u);
                        for (const auto& problem : source->Problems()) {
                            EXPECT_TRUE(problem.Multiplier1() >= 0 && problem.Multiplier1() <= 12);
                            EXPECT_TRUE(problem.Multiplier2() >= 0 && problem.Multiplier2() <= 12);
                            if (problem.InputType() != InputType::Choice) continue;
                            const auto options =
                                MultiplicationProblemExtensions::GetOptionsGeneratorFor(problem)->Generate(problem);
                            EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), 4u);
                        }
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, Curriculum,
                         testing::Values(CurriculumCase{SectionConfigurationLoader::X10Resource, GameMode::x10, 10},
                                         CurriculumCase{SectionConfigurationLoader::X12Resource, GameMode::x12, 12}),
                         [](const testing::TestParamInfo<CurriculumCase>& info) {
                             return std::string(Multiplication::ToString(info.param.mode));
                         });

} // namespace
} // namespace Hollowpine::Tests
