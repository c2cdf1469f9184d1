// Checks of the authored level resources of both table modes.
#include "Engine/Core/Random.h"
#include "Multiplication/App/Problems/Configuration/JsonSectionsConfiguration.h"
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/Problems/MultiplicationProblemExtensions.h"
#include "tests/Multiplication/App/Problems/FakeStatistics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace Hollowpine::Tests {
namespace {

using namespace Multiplication::App::Problems;
using namespace Multiplication::App::Problems::Configuration;
using Multiplication::GameMode;

using Fact = std::pair<int, int>;

// Puts the smaller operand first, so 3x4 and 4x3 both become {3, 4}. std::minmax returns a pair of
// references to the two parameters; the declared return type Fact copies their values before the
// parameters go out of scope, so it must stay a pair of plain ints.
Fact FactOf(int multiplier1, int multiplier2) { return std::minmax(multiplier1, multiplier2); }

// Why the action's lists ask a fact more than once, one line per repeat naming the
// action and the fact; empty when they do not. A fact and its turned form are one fact,
// except that the required list may ask a fact both ways round: it is asked as written,
// while the drawing turns the other problems at random anyway.
std::vector<std::string> FactsListedTwice(const Json::ActionConfiguration& action) {
    // Two records are kept because the two rules differ: the set holds the required problems
    // exactly as written, the map holds facts with their operands sorted. With 3x4 and 4x3 both
    // required, the set gets two entries and the map one.
    std::vector<std::string> repeats;
    std::set<std::pair<int, int>> requiredAsWritten;
    std::map<Fact, std::string> listed; // each fact as it was first written
    // The required problems come first.
    for (const auto& problem : action.PredefinedProblems()) {
        // The order matters to the result: a required problem is compared with earlier required
        // ones only, so one that came after an ordinary problem with the same fact would go
        // unreported.
        const Fact fact = FactOf(problem.Multiplier1(), problem.Multiplier2());
        const auto earlier = listed.find(fact);
        // For a required problem the emplace both records the written form and tells, through its
        // second member, whether that form was there before. Any other problem counts as repeated
        // as soon as its sorted fact is in the map, whichever list put it there.
        const bool repeated = problem.Required()
                                  ? !requiredAsWritten.emplace(problem.Multiplier1(), problem.Multiplier2()).second
                                  : earlier != listed.end();
        // Reading through the iterator is valid in both cases: each pass ends by storing its fact
        // in the map, so a required form seen before has its fact there as well.
        if (repeated)
            repeats.push_back(action.location + ": the fact " + problem.ToString() + " is listed twice (first as " +
                              earlier->second + ")");
        // try_emplace leaves an existing entry alone, so the text stays that of the first listing.
        // For 3x4, 5x6, 4x3 the report on 4x3 therefore says "first as 3x4", and a third listing
        // would still name 3x4.
        listed.try_emplace(fact, problem.ToString());
    }
    return repeats;
}

// Compares the operands without regard to their order, unlike the equality of
// MultiplicationProblem, which tells 3x4 from 4x3 and also looks at input and source.
bool SameFact(const MultiplicationProblem& a, const MultiplicationProblem& b) {
    return FactOf(a.Multiplier1(), a.Multiplier2()) == FactOf(b.Multiplier1(), b.Multiplier2());
}

// One table mode under test: the resource to read, the mode the loader is asked for, and the upper
// limit of the operands written in that resource.
struct CurriculumCase {
    const char* resource;
    GameMode mode;
    int largestOperand;
};

// Each test of this fixture runs once per entry of the BothModes table at the end of the file, so
// a check written here has to hold for both resources.
class Curriculum : public testing::TestWithParam<CurriculumCase> {
protected:
    // Reads and parses the resource anew on each call, so no test sees a configuration another one
    // has used. It goes round SectionConfigurationLoader to get the concrete type, whose
    // Configuration() and ActionAt() give the tests the authored data and not just the drawn
    // problems.
    std::unique_ptr<JsonSectionsConfiguration> Load() const {
        const std::string resource = GetParam().resource;
        return std::make_unique<JsonSectionsConfiguration>(
            Json::SectionsConfiguration::FromJson(TextResources::Read(resource), resource), resource);
    }
};

// Compares the declared ids with the counted positions in both directions. If section 3 declared
// 3.1 and 3.3 but counted two levels, the lookup of 3.2 would fail.
TEST_P(Curriculum, LevelIdsRunWithoutGaps) {
    const auto configuration = Load();
    std::set<std::pair<int, int>> declared;
    for (const auto& level : configuration->Configuration().levels) {
        const auto descriptor = LevelDescriptor::Parse(level.id);
        // Parsing alone would not be enough here: LevelDescriptor accepts other separators too, so
        // "2-3" parses, but it is written back as "2.3" and then differs from the id.
        EXPECT_EQ(descriptor.ToString(), level.id) << "ids are written section.level";
        declared.emplace(descriptor.SectionId(), descriptor.LevelId());
    }
    std::size_t addressed = 0;
    for (int s = 0; s < configuration->NumberOfSections(); ++s) {
        for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
            // Ids count from one while the configuration is indexed from zero, hence the added
            // ones: section index 0 and level index 0 stand for id 1.1.
            EXPECT_TRUE(declared.contains({s + 1, l + 1})) << s + 1 << "." << l + 1;
            ++addressed;
        }
    }
    // The loop has shown that each counted position is declared; equal totals add the other half,
    // that no declared id lies beyond the counted ranges.
    EXPECT_EQ(addressed, declared.size()) << "every declared level is reachable";
}

TEST_P(Curriculum, HasTheSectionsAndLevelsTheGameNames) {
    const auto configuration = Load();
    EXPECT_GE(configuration->NumberOfSections(), 9);
    EXPECT_GE(configuration->NumberOfLevelsFor(0), 6);
    EXPECT_GE(configuration->NumberOfLevelsFor(1), 6);
    // These pairs are one-based ids, so the section is lowered by one for the call. The level is
    // not, because it is compared with a count: level 2.6 exists when section index 1 has at least
    // six levels.
    for (const auto& [section, level] : {std::pair{2, 1}, {2, 6}, {4, 1}, {7, 1}, {9, 1}})
        EXPECT_GE(configuration->NumberOfLevelsFor(section - 1), level) << section << "." << level;
    // Each section opens with its cut-scene level and has practice and review actions.
    for (int s = 0; s < configuration->NumberOfSections(); ++s) {
        // An opening level is recognised by having no actions at all, so adding an action to the
        // first level of a section breaks this check.
        EXPECT_EQ(configuration->NumberOfActionsFor(s, 0), 0) << "section " << s + 1;
        // Both findings are gathered over the whole section, so the review and the two input types
        // may be spread over different levels.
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
        // The set drops duplicates, so a size of two means both input types occurred at least
        // once, no matter how many actions use each.
        EXPECT_EQ(inputs.size(), 2u) << "section " << s + 1 << " mixes choice and keypad";
    }
}

TEST_P(Curriculum, EveryProblemTextParsesWithOperandsOfTheTables) {
    const auto configuration = Load();
    for (int s = 0; s < configuration->NumberOfSections(); ++s) {
        for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
            for (int a = 0; a < configuration->NumberOfActionsFor(s, l); ++a) {
                // The action keeps its problems as texts. A malformed one ends in an exception,
                // which the test framework reports as a failure of this test, so no separate check
                // for parsing is needed.
                const auto& action = configuration->ActionAt(s, l, a);
                SCOPED_TRACE(action.location);
                for (const auto& problem : action.PredefinedProblems()) {
                    // The limit comes from the mode under test because the parser is more lenient:
                    // it accepts operands up to 12, so 11x2 would parse in the x10 resource and is
                    // caught only here.
                    EXPECT_TRUE(problem.Multiplier1() >= 0 && problem.Multiplier1() <= GetParam().largestOperand);
                    EXPECT_TRUE(problem.Multiplier2() >= 0 && problem.Multiplier2() <= GetParam().largestOperand);
                }
                for (const int row : action.RepeatAllMultipliers()) EXPECT_TRUE(row >= 0 && row <= GetParam().largestOperand);
                // An action of type RepeatAll may leave its problem lists empty, as its material
                // comes from the multipliers checked above; the other types need at least one
                // listed problem.
                EXPECT_TRUE(action.Type() == Json::ActionType::RepeatAll || !action.PredefinedProblems().empty());
            }
        }
    }
}

// A fresh history, a fully studied one, and the custom mode's default choice.
TEST_P(Curriculum, EveryActionYieldsTasksInEveryMode) {
    // A fixed seed makes the random draws below the same on each run, so a failure can be
    // repeated.
    Engine::Random::InitState(21);
    auto fresh = std::make_shared<FakeStatistics>();
    auto studied = std::make_shared<FakeStatistics>();
    studied->StudyEverything();
    const auto choice = std::make_shared<FakeCustomModeChoice>(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                               std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
    // Here the configurations come through the loader, the way a game mode is asked for, and not
    // from Load(). The operand choice is handed over for the custom mode only; the plain modes get
    // a null pointer.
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
                        // An empty list is fatal and ends the test at once, while the checks after
                        // it let the loop go on and report further failures.
                        ASSERT_FALSE(source->Problems().empty());
                        // Eight is the larger of the two task counts: a choice action asks for
                        // eight problems, a keypad action for six.
                        EXPECT_LE(source->Problems().size(), 8u);
                        for (const auto& problem : source->Problems()) {
                            // The bound is 12 for each configuration, x10 included; the narrower
                            // limit of that mode is checked on the authored lists and not on the
                            // drawn problems.
                            EXPECT_TRUE(problem.Multiplier1() >= 0 && problem.Multiplier1() <= 12);
                            EXPECT_TRUE(problem.Multiplier2() >= 0 && problem.Multiplier2() <= 12);
                            // Only choice problems show answer options, so keypad problems skip
                            // the generator.
                            if (problem.InputType() != InputType::Choice) continue;
                            const auto options =
                                MultiplicationProblemExtensions::GetOptionsGeneratorFor(problem)->Generate(problem);
                            // Passing the options through a set removes equal ones, so the size is
                            // four only when four different answers are offered.
                            EXPECT_EQ(std::set<int>(options.begin(), options.end()).size(), 4u);
                        }
                    }
                }
            }
        }
    }
}

TEST_P(Curriculum, NoActionListsAFactTwice) {
    const auto configuration = Load();
    // Each repeat is added as a non-fatal failure, so one run lists all of them across all levels
    // instead of stopping at the first.
    for (const auto& level : configuration->Configuration().levels)
        for (const auto& action : level.actions)
            for (const auto& repeat : FactsListedTwice(action)) ADD_FAILURE() << repeat;
}

// Removing repeated facts must not cut an action short: each still offers its full count.
TEST_P(Curriculum, EveryListedActionOffersItsFullTaskCount) {
    const auto configuration = Load();
    for (const auto& level : configuration->Configuration().levels) {
        for (const auto& action : level.actions) {
            // A review takes its problems from its multipliers, so the length of its lists says
            // nothing about the number of tasks.
            if (action.Type() == Json::ActionType::RepeatAll) continue;
            const auto count = InputTypeExtensions::NumberOfProblemsToGenerate(action.InputType());
            // The size covers required and other problems together. A choice action with two
            // required problems thus needs at least six more to reach eight.
            EXPECT_GE(action.PredefinedProblems().size(), static_cast<std::size_t>(count)) << action.location;
        }
    }
}

// Many draws of every action, with a fresh and a fully studied history (and, for the
// x12 structure, the custom mode's default choice), never ask a fact twice in a row.
TEST_P(Curriculum, NoActionAsksAFactTwiceInARow) {
    auto fresh = std::make_shared<FakeStatistics>();
    auto studied = std::make_shared<FakeStatistics>();
    studied->StudyEverything();
    const auto choice = std::make_shared<FakeCustomModeChoice>(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                               std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true);
    std::vector<std::shared_ptr<ISectionConfiguration>> configurations{
        SectionConfigurationLoader::LoadFor(GetParam().mode, nullptr)};
    if (GetParam().mode == GameMode::x12)
        configurations.push_back(SectionConfigurationLoader::LoadFor(GameMode::Custom, choice));
    int draws = 0;
    for (const auto& configuration : configurations) {
        for (int s = 0; s < configuration->NumberOfSections(); ++s) {
            for (int l = 0; l < configuration->NumberOfLevelsFor(s); ++l) {
                for (int a = 0; a < configuration->NumberOfActionsFor(s, l); ++a) {
                    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
                        // Seeding inside the loop ties a failure to the seed in its message. The
                        // state is not reset between the two histories, so the studied draw
                        // continues where the fresh one stopped; repeating it means drawing the
                        // fresh one first.
                        Engine::Random::InitState(seed);
                        for (const auto& statistics : {fresh, studied}) {
                            const auto source = configuration->GetProblemsForAction(s, l, a, statistics);
                            const auto& problems = source->Problems();
                            ++draws;
                            // Starting at one gives each problem a predecessor, and lists of zero
                            // or one problem pass without a comparison. A turned neighbour counts
                            // as well: 3x4 followed by 4x3 fails.
                            for (std::size_t i = 1; i < problems.size(); ++i) {
                                ASSERT_FALSE(SameFact(problems[i - 1], problems[i]))
                                    << s + 1 << "." << l + 1 << " action " << a + 1 << ", seed " << seed << ": "
                                    << problems[i - 1].ToString() << " then " << problems[i].ToString();
                            }
                        }
                    }
                }
            }
        }
    }
    // Guards against passing because the loops ran over next to nothing. Each action gives 200
    // draws per configuration, 100 seeds times two histories, so at least six actions must have
    // been visited.
    EXPECT_GT(draws, 1000);
}

// The content check itself, on small actions.
struct ListedTwiceCase {
    // Becomes the last part of the test's name, which GoogleTest limits to letters, digits and
    // underscores and wants unique within the table.
    const char* name;
    std::vector<std::string> required;
    std::vector<std::string> problems;
    const char* repeated; // what is reported after the location, or nullptr when the lists are fine
};

class FactsListedTwiceCheck : public testing::TestWithParam<ListedTwiceCase> {};

// Fills an action by hand, without JSON, and compares the whole message, so the wording built in
// FactsListedTwice cannot change without changing the table too.
TEST_P(FactsListedTwiceCheck, NamesTheLevelTheActionAndTheFact) {
    Json::ActionConfiguration action;
    action.requiredProblems = GetParam().required;
    action.problems = GetParam().problems;
    action.location = "Configuration/Test, level 4.2, action 3";
    const auto repeats = FactsListedTwice(action);
    // The null pointer has to be handled first, since the expectation below appends the text to a
    // std::string, which is undefined for a null pointer.
    if (GetParam().repeated == nullptr) {
        EXPECT_THAT(repeats, testing::IsEmpty());
        return;
    }
    EXPECT_THAT(repeats, testing::ElementsAre(std::string("Configuration/Test, level 4.2, action 3: the fact ") +
                                              GetParam().repeated));
}

// The cases pair up around the rule for required problems: 3x4 and 4x3 are fine when both are
// required, reported when both are ordinary, and reported again when a third, ordinary 3x4 follows
// two required ones. The "!" of "0x1!" does not show in the report because ToString leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Table, FactsListedTwiceCheck,
    testing::Values(
        ListedTwiceCase{
            "RequiredAgainAmongTheOthers", {"0x1!", "0x2"}, {"0x0", "0x1"}, "0x1 is listed twice (first as 0x1)"},
        ListedTwiceCase{"TurnedAmongTheOthers", {"0x2"}, {"2x0", "0x3"}, "2x0 is listed twice (first as 0x2)"},
        ListedTwiceCase{"BothWaysAmongTheOthers", {}, {"3x4", "5x6", "4x3"}, "4x3 is listed twice (first as 3x4)"},
        ListedTwiceCase{"SameSquareInBothLists", {"6x6"}, {"6x6"}, "6x6 is listed twice (first as 6x6)"},
        ListedTwiceCase{"RequiredTwiceAsWritten", {"3x4", "3x4"}, {}, "3x4 is listed twice (first as 3x4)"},
        ListedTwiceCase{"RequiredBothWaysThenAgain", {"3x4", "4x3"}, {"3x4"}, "3x4 is listed twice (first as 3x4)"},
        ListedTwiceCase{"RequiredBothWaysRound", {"3x4!", "4x3"}, {"5x6"}, nullptr},
        ListedTwiceCase{"AllDifferent", {"2x1!", "2x2"}, {"2x3", "4x2"}, nullptr}),
    [](const testing::TestParamInfo<ListedTwiceCase>& info) { return std::string(info.param.name); });

// Resource, mode and limit belong together in each entry; a mismatch would hold one resource to
// the other mode's operand range.
INSTANTIATE_TEST_SUITE_P(BothModes, Curriculum,
                         testing::Values(CurriculumCase{SectionConfigurationLoader::X10Resource, GameMode::x10, 10},
                                         CurriculumCase{SectionConfigurationLoader::X12Resource, GameMode::x12, 12}),
                         [](const testing::TestParamInfo<CurriculumCase>& info) {
                             return std::string(Multiplication::ToString(info.param.mode));
                         });

} // namespace
} // namespace Hollowpine::Tests
