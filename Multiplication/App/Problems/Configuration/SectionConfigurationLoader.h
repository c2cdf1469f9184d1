#pragma once
// Builds the section configuration of a game mode from its level resource.
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/Problems/GameMode.h"
#include "Multiplication/App/Problems/ICustomModeChoice.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Problems::Configuration {

class SectionConfigurationLoader {
public:
    static constexpr const char* X10Resource = "Configuration/LevelsConfiguration_x10";
    static constexpr const char* X12Resource = "Configuration/LevelsConfiguration_x12";

    // x10 and x12 read their own resource; Custom reads the x12 structure and takes
    // its tasks from customModeChoice (required in that mode only). The resource is
    // read and parsed again on every call.
    [[nodiscard]] static std::shared_ptr<ISectionConfiguration> LoadFor(
        GameMode mode, std::shared_ptr<const ICustomModeChoice> customModeChoice,
        const TextResourceReader& readText = TextResources::Read);
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
