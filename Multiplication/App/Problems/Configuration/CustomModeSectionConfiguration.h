#pragma once
// The section configuration of the custom mode: the x12 level structure, with every
// action's tasks drawn from the player's custom-mode choice.
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"
#include "Multiplication/App/Problems/Configuration/JSON/SectionsConfiguration.h"
#include "Multiplication/App/Problems/Configuration/LevelsMap.h"
#include "Multiplication/App/Problems/ICustomModeChoice.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration {

class CustomModeSectionConfiguration final : public ISectionConfiguration {
public:
    // The choice is read afresh every time an action's tasks are drawn.
    CustomModeSectionConfiguration(Json::CustomModeSectionConfig configuration, const std::string& resourceName,
                                   std::shared_ptr<const ICustomModeChoice> customModeChoice);
    CustomModeSectionConfiguration(const CustomModeSectionConfiguration&) = delete;
    CustomModeSectionConfiguration& operator=(const CustomModeSectionConfiguration&) = delete;

    [[nodiscard]] int NumberOfSections() const override { return map.NumberOfSections(); }
    [[nodiscard]] int NumberOfLevelsFor(int sectionIndex) const override { return map.NumberOfLevelsFor(sectionIndex); }
    [[nodiscard]] int NumberOfActionsFor(int sectionIndex, int levelIndex) const override;
    [[nodiscard]] std::shared_ptr<ProblemSource> GetProblemsForAction(
        int sectionIndex, int levelIndex, int actionIndex,
        std::shared_ptr<IProblemStatistics> statistics) const override;

private:
    const Json::CustomModeSectionConfig configuration;
    const LevelsMap<Json::CustomModeLevelConfiguration> map;
    std::shared_ptr<const ICustomModeChoice> customModeChoice;
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
