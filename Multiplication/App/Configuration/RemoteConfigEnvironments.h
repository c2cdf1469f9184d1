#pragma once
// The two environments of the remote configuration: development builds read the
// development one, every other build the release one. Both ids are build settings
// (HP_REMOTE_CONFIG_DEVELOPMENT_ENVIRONMENT, HP_REMOTE_CONFIG_RELEASE_ENVIRONMENT).
#include <string>

namespace Hollowpine::Multiplication::App::Configuration {

class RemoteConfigEnvironments {
public:
    // Chosen by the build's development-mode flag.
    RemoteConfigEnvironments();
    explicit RemoteConfigEnvironments(bool developmentMode);

    [[nodiscard]] const std::string& EnvironmentId() const { return environmentId; }
    // "Development" for the development id, "Release" for any other.
    [[nodiscard]] std::string GetEnvironmentName(const std::string& id) const;

    [[nodiscard]] static std::string DevelopmentEnvironmentId();
    [[nodiscard]] static std::string ReleaseEnvironmentId();

private:
    std::string environmentId;
};

} // namespace Hollowpine::Multiplication::App::Configuration
