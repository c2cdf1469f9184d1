/*
 * Looks up custom mode levels and actions by index in a levels map, and draws an action's tasks by
 * handing it the player's choice and the caller's statistics.
 */
#include "Multiplication/App/Problems/Configuration/CustomModeSectionConfiguration.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration {

// The map stores pointers into the levels, so it is built from this->configuration; the parameter
// of the same name has been moved from by then.
CustomModeSectionConfiguration::CustomModeSectionConfiguration(
    Json::CustomModeSectionConfig configuration, const std::string& resourceName,
    std::shared_ptr<const ICustomModeChoice> customModeChoice)
    : configuration(std::move(configuration)), map(this->configuration.levels, resourceName),
      customModeChoice(std::move(customModeChoice)) {
    // Checked here because GetProblemsForAction dereferences the choice without a test.
    if (!this->customModeChoice) throw Engine::ArgumentNullException("customModeChoice");
}

int CustomModeSectionConfiguration::NumberOfActionsFor(int sectionIndex, int levelIndex) const {
    return static_cast<int>(map.LevelAt(sectionIndex, levelIndex).actions.size());
}

std::shared_ptr<ProblemSource> CustomModeSectionConfiguration::GetProblemsForAction(
    int sectionIndex, int levelIndex, int actionIndex, std::shared_ptr<IProblemStatistics> statistics) const {
    const auto& level = map.LevelAt(sectionIndex, levelIndex);
    return map.ActionAt(level.actions, actionIndex, level.id).GetProblems(std::move(statistics), *customModeChoice);
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
