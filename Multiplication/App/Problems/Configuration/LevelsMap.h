#pragma once
// The lookup tables both section configurations build from their levels: level by
// descriptor, level count by section id, and the number of sections.
#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/Configuration/LevelDescriptor.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Configuration {

template <typename Level>
class LevelsMap {
public:
    // A level id that does not parse, or two levels with one descriptor, fail with
    // an error naming resourceName and the id.
    LevelsMap(const std::vector<Level>& levels, const std::string& resourceName) : resourceName(resourceName) {
        for (const Level& level : levels) {
            const LevelDescriptor descriptor = ParseId(level.id);
            if (!levelsMap.emplace(descriptor, &level).second)
                throw Engine::ArgumentException(resourceName + ": an item with the same key has already been added. Key: " +
                                                descriptor.ToString() + " (level id '" + level.id + "')");
            ++numberOfLevelsInSectionMap[descriptor.SectionId()];
        }
    }

    [[nodiscard]] int NumberOfSections() const { return static_cast<int>(numberOfLevelsInSectionMap.size()); }

    [[nodiscard]] int NumberOfLevelsFor(int sectionIndex) const {
        const auto it = numberOfLevelsInSectionMap.find(sectionIndex + 1);
        if (it == numberOfLevelsInSectionMap.end())
            throw Engine::KeyNotFoundException(resourceName + ": the section " + std::to_string(sectionIndex + 1) +
                                               " has no levels.");
        return it->second;
    }

    [[nodiscard]] const Level& LevelAt(int sectionIndex, int levelIndex) const {
        const LevelDescriptor descriptor(sectionIndex + 1, levelIndex + 1);
        const auto it = levelsMap.find(descriptor);
        if (it == levelsMap.end())
            throw Engine::KeyNotFoundException(resourceName + ": there is no level " + descriptor.ToString() + ".");
        return *it->second;
    }

    template <typename Action>
    [[nodiscard]] const Action& ActionAt(const std::vector<Action>& actions, int actionIndex,
                                         const std::string& levelId) const {
        if (actionIndex < 0 || actionIndex >= static_cast<int>(actions.size()))
            throw Engine::ArgumentOutOfRangeException(
                "actionIndex", resourceName + ": the level " + levelId + " has no action at index " +
                                   std::to_string(actionIndex) + ".");
        return actions[static_cast<std::size_t>(actionIndex)];
    }

private:
    LevelDescriptor ParseId(const std::string& id) const {
        try {
            return LevelDescriptor::Parse(id);
        } catch (const Engine::FormatException& error) {
            throw Engine::FormatException(resourceName + ": " + error.what());
        }
    }

    std::string resourceName;
    // Points into the levels of the root record, which its owner keeps unchanged.
    std::unordered_map<LevelDescriptor, const Level*> levelsMap;
    std::unordered_map<int, int> numberOfLevelsInSectionMap;
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
