/*
 * Picks the environment id once, at construction, and maps ids back to names for reporting.
 */
#include "Multiplication/App/Configuration/RemoteConfigEnvironments.h"

#include "Infrastructure/Settings/AppBuildSettings.h"

namespace Hollowpine::Multiplication::App::Configuration {

RemoteConfigEnvironments::RemoteConfigEnvironments()
    : RemoteConfigEnvironments(Infrastructure::Settings::AppBuildSettings::IsDevelopmentMode()) {}

RemoteConfigEnvironments::RemoteConfigEnvironments(bool developmentMode)
    : environmentId(developmentMode ? DevelopmentEnvironmentId() : ReleaseEnvironmentId()) {}

// Compares with the development id only, so an unknown or empty id is also named "Release".
std::string RemoteConfigEnvironments::GetEnvironmentName(const std::string& id) const {
    return id == DevelopmentEnvironmentId() ? "Development" : "Release";
}

// The macro must expand to something convertible to std::string, such as a quoted literal; without
// it the plain word serves as the id.
std::string RemoteConfigEnvironments::DevelopmentEnvironmentId() {
#ifdef HP_REMOTE_CONFIG_DEVELOPMENT_ENVIRONMENT
    return HP_REMOTE_CONFIG_DEVELOPMENT_ENVIRONMENT;
#else
    return "development";
#endif
}

std::string RemoteConfigEnvironments::ReleaseEnvironmentId() {
#ifdef HP_REMOTE_CONFIG_RELEASE_ENVIRONMENT
    return HP_REMOTE_CONFIG_RELEASE_ENVIRONMENT;
#else
    return "release";
#endif
}

} // namespace Hollowpine::Multiplication::App::Configuration
