/*
 * Owns one parsed level configuration together with a map that indexes it, and answers index
 * queries from that map. The map is built once in the constructor, so bad or duplicate level ids
 * fail there and not at a later lookup. Neither member changes afterwards.
 */
#pragma once
// The section configuration of the x10 and x12 modes, over the full schema.
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"
#include "Multiplication/App/Problems/Configuration/JSON/SectionsConfiguration.h"
#include "Multiplication/App/Problems/Configuration/LevelsMap.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration {

class JsonSectionsConfiguration final : public ISectionConfiguration {
public:
    JsonSectionsConfiguration(Json::SectionsConfiguration configuration, const std::string& resourceName);
    // Copying is ruled out because a copied map would still point into the levels of the source
    // object.
    JsonSectionsConfiguration(const JsonSectionsConfiguration&) = delete;
    JsonSectionsConfiguration& operator=(const JsonSectionsConfiguration&) = delete;

    [[nodiscard]] int NumberOfSections() const override { return map.NumberOfSections(); }
    [[nodiscard]] int NumberOfLevelsFor(int sectionIndex) const override { return map.NumberOfLevelsFor(sectionIndex); }
    [[nodiscard]] int NumberOfActionsFor(int sectionIndex, int levelIndex) const override;
    [[nodiscard]] std::shared_ptr<ProblemSource> GetProblemsForAction(
        int sectionIndex, int levelIndex, int actionIndex,
        std::shared_ptr<IProblemStatistics> statistics) const override;

    // The action record itself (for checks of the content).
    [[nodiscard]] const Json::ActionConfiguration& ActionAt(int sectionIndex, int levelIndex, int actionIndex) const;
    [[nodiscard]] const Json::SectionsConfiguration& Configuration() const { return configuration; }

private:
    // Must stay declared before map: members are initialised in declaration order, and the map
    // takes pointers into these levels.
    const Json::SectionsConfiguration configuration;
    const LevelsMap<Json::LevelConfiguration> map;
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
