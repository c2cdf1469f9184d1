/*
 * Picks the level text and the schema for a game mode, reads the text through the caller's reader
 * and builds the matching section configuration. Reading and parsing happen during the call, so
 * their errors reach the caller of LoadFor.
 */
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Problems/Configuration/CustomModeSectionConfiguration.h"
#include "Multiplication/App/Problems/Configuration/JsonSectionsConfiguration.h"

namespace Hollowpine::Multiplication::App::Problems::Configuration {
namespace {
std::shared_ptr<ISectionConfiguration> LoadJson(const std::string& resourceName, const TextResourceReader& readText) {
    return std::make_shared<JsonSectionsConfiguration>(
        Json::SectionsConfiguration::FromJson(readText(resourceName), resourceName), resourceName);
}
} // namespace

std::shared_ptr<ISectionConfiguration> SectionConfigurationLoader::LoadFor(
    GameMode mode, std::shared_ptr<const ICustomModeChoice> customModeChoice, const TextResourceReader& readText) {
    switch (mode) {
    case GameMode::x10: return LoadJson(X10Resource, readText);
    case GameMode::x12: return LoadJson(X12Resource, readText);
    case GameMode::Custom:
        // Custom mode reads the same text as x12 but through the reduced schema. Only this case
        // uses customModeChoice, and a null one fails in the constructor.
        return std::make_shared<CustomModeSectionConfiguration>(
            Json::CustomModeSectionConfig::FromJson(readText(X12Resource), X12Resource), X12Resource,
            std::move(customModeChoice));
    }
    // Reached by a mode no case handles. If it has no name, its number is reported instead, such
    // as '7'.
    const std::string name = ToString(mode).empty() ? std::to_string(static_cast<int>(mode)) : std::string(ToString(mode));
    throw Engine::NotSupportedException("The specified '" + name + "' mode is not supported");
}

} // namespace Hollowpine::Multiplication::App::Problems::Configuration
