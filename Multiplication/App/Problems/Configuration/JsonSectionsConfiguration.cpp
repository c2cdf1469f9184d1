/*
 * Resolves section, level and action indexes to one action record through the levels map, then
 * lets that record draw its own tasks. An index that leads nowhere fails inside the map, with an
 * error naming the resource.
 */
#include "Multiplication/App/Problems/Configuration/JsonSectionsConfiguration.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration {

// The map must index this->configuration: the plain name means the parameter, already emptied by
// the move, and its levels would not outlive the constructor.
JsonSectionsConfiguration::JsonSectionsConfiguration(Json::SectionsConfiguration configuration,
                                                     const std::string& resourceName)
    : configuration(std::move(configuration)), map(this->configuration.levels, resourceName) {}

int JsonSectionsConfiguration::NumberOfActionsFor(int sectionIndex, int levelIndex) const {
    return static_cast<int>(map.LevelAt(sectionIndex, levelIndex).actions.size());
}

const Json::ActionConfiguration& JsonSectionsConfiguration::ActionAt(int sectionIndex, int levelIndex,
                                                                     int actionIndex) const {
    const auto& level = map.LevelAt(sectionIndex, levelIndex);
    return map.ActionAt(level.actions, actionIndex, level.id);
}

std::shared_ptr<ProblemSource> JsonSectionsConfiguration::GetProblemsForAction(
    int sectionIndex, int levelIndex, int actionIndex, std::shared_ptr<IProblemStatistics> statistics) const {
    return ActionAt(sectionIndex, levelIndex, actionIndex).GetProblems(std::move(statistics));
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
