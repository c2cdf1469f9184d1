#pragma once
// The level configuration records and their JSON reading. Keys not listed are
// ignored; a missing key keeps its default.
#include "Multiplication/App/Problems/Configuration/JSON/ActionConfiguration.h"

#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Problems::Configuration::Json {

struct LevelConfiguration {
    std::string id;
    std::vector<ActionConfiguration> actions;
};

struct SectionsConfiguration {
    std::vector<LevelConfiguration> levels;

    // Reads the full schema. Text that is not valid JSON, a value of the wrong JSON
    // type or a level without an id fails with a format error naming resourceName.
    [[nodiscard]] static SectionsConfiguration FromJson(const std::string& text, const std::string& resourceName);
};

struct CustomModeLevelConfiguration {
    std::string id;
    std::vector<CustomModeActionConfiguration> actions;
};

// The reduced schema of the custom mode: levels, ids and input types only.
struct CustomModeSectionConfig {
    std::vector<CustomModeLevelConfiguration> levels;

    [[nodiscard]] static CustomModeSectionConfig FromJson(const std::string& text, const std::string& resourceName);
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration::Json
