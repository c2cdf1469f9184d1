/*
 * Sorts the level records of a configuration by section and level number and derives a level's
 * plan from its place in that order. PlanLevel and LevelsOf both start from SortedLevels, so the
 * order in which the configuration lists its levels does not matter. Nothing is kept between
 * calls: each one parses the ids and sorts again.
 */
#include "Game/Scenes/LevelScenePlan.h"

#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/Problems/PredefinedProblem.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <stdexcept>

namespace Hollowpine::Game {
namespace {

namespace Config = Multiplication::App::Problems::Configuration;

// The record points into the caller's configuration, so an entry must not outlive it.
struct Entry {
    LevelDescriptor level;
    const Config::Json::LevelConfiguration* record;
};

std::vector<Entry> SortedLevels(const Config::Json::SectionsConfiguration& configuration) {
    std::vector<Entry> entries;
    for (const auto& record : configuration.levels)
        entries.push_back({LevelDescriptor::Parse(record.id), &record});
    // Levels are compared only within one section, so 2.1 comes after 1.9.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.level.SectionId() != b.level.SectionId() ? a.level.SectionId() < b.level.SectionId()
                                                          : a.level.LevelId() < b.level.LevelId();
    });
    return entries;
}

// The operand every required task of the level's first action shares.
std::optional<int> SharedRow(const Config::Json::LevelConfiguration& record) {
    if (record.actions.empty() || record.actions.front().requiredProblems.empty()) return std::nullopt;
    std::optional<std::set<int>> shared;
    for (const auto& text : record.actions.front().requiredProblems) {
        const auto problem = Multiplication::App::Problems::PredefinedProblem::Parse(text, true);
        // A set holds equal operands once: 3 times 3 gives {3}, and together with 3 times 4 it
        // still leaves 3 as the shared row.
        std::set<int> operands{problem.Multiplier1(), problem.Multiplier2()};
        if (!shared) {
            shared = operands;
            continue;
        }
        std::set<int> both;
        // Both inputs must be sorted, which std::set guarantees. The result goes to a new set
        // because `shared` is still being read.
        std::set_intersection(shared->begin(), shared->end(), operands.begin(), operands.end(),
                              std::inserter(both, both.begin()));
        shared = both;
    }
    // Exactly one operand must remain. A lone task 3 times 4 leaves {3, 4}, which names no single
    // row, and 3 times 4 with 5 times 6 leaves nothing.
    if (!shared || shared->size() != 1) return std::nullopt;
    return *shared->begin();
}

} // namespace

std::vector<LevelDescriptor> LevelsOf(const Config::Json::SectionsConfiguration& configuration) {
    std::vector<LevelDescriptor> levels;
    for (const auto& entry : SortedLevels(configuration))
        levels.push_back(entry.level);
    return levels;
}

LevelScenePlan PlanLevel(const Config::Json::SectionsConfiguration& configuration, const LevelDescriptor& level,
                         bool withTutorials) {
    const auto entries = SortedLevels(configuration);
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.level == level; });
    // This check also guards the uses of `found` below, which dereference it and step past it.
    if (found == entries.end()) throw std::out_of_range("There is no level " + level.ToString() + ".");

    LevelScenePlan plan;
    plan.level = level;
    for (const auto& action : found->record->actions)
        plan.actions.push_back(action.InputType());
    if (withTutorials) {
        // Only the levels sorted before this one count, so a row that comes back in a later level
        // is not introduced twice.
        std::set<int> introducedBefore;
        for (auto it = entries.begin(); it != found; ++it)
            if (auto row = SharedRow(*it->record)) introducedBefore.insert(*row);
        if (auto row = SharedRow(*found->record); row && !introducedBefore.contains(*row)) plan.introducedRow = row;
    }
    const auto next = found + 1;
    // The end must be tested before `next` is read. With levels 1.1, 1.2 and 2.1, both 1.2 and 2.1
    // end their section: the first because section 2 follows, the second because nothing does.
    plan.endsSection = next == entries.end() || next->level.SectionId() != level.SectionId();
    if (next != entries.end()) plan.nextLevel = next->level;
    return plan;
}

Config::Json::SectionsConfiguration ConfigurationFor(Multiplication::GameMode mode) {
    // Any mode other than x10 gets the x12 records.
    const char* resource = mode == Multiplication::GameMode::x10 ? Config::SectionConfigurationLoader::X10Resource
                                                                 : Config::SectionConfigurationLoader::X12Resource;
    return Config::Json::SectionsConfiguration::FromJson(Config::TextResources::Read(resource), resource);
}

std::string LevelSceneName(const LevelDescriptor& level) { return "Level" + level.ToString(); }

std::optional<LevelDescriptor> ParseLevelArgument(const std::string& text) {
    const auto dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size()) return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill its whole part: in "1.2.3" the level part is "2.3", parsing stops
        // at the second dot and the text is rejected. A number too large for int is reported
        // through `error`.
        if (error != std::errc{} || end != part.data() + part.size() || value < 1) return std::nullopt;
        return value;
    };
    const std::string_view view(text);
    const auto section = number(view.substr(0, dot));
    const auto level = number(view.substr(dot + 1));
    if (!section || !level) return std::nullopt;
    return LevelDescriptor(*section, *level);
}

} // namespace Hollowpine::Game
