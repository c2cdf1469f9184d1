#pragma once
// The level structure of the current game mode. Every index here counts from 0;
// levels are looked up as (sectionIndex + 1, levelIndex + 1).
#include "Multiplication/App/Problems/IProblemStatistics.h"
#include "Multiplication/App/Problems/ProblemSource.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Problems::Configuration {

class ISectionConfiguration {
public:
    virtual ~ISectionConfiguration() = default;
    [[nodiscard]] virtual int NumberOfSections() const = 0;
    [[nodiscard]] virtual int NumberOfLevelsFor(int sectionIndex) const = 0;
    [[nodiscard]] virtual int NumberOfActionsFor(int sectionIndex, int levelIndex) const = 0;
    // A freshly drawn task list for the action, recording answers in statistics.
    [[nodiscard]] virtual std::shared_ptr<ProblemSource> GetProblemsForAction(
        int sectionIndex, int levelIndex, int actionIndex, std::shared_ptr<IProblemStatistics> statistics) const = 0;
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
