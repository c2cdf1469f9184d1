#pragma once
// The fixed facts of this build, taken from the build's settings: the application
// identifier, the store it is made for and the version.
#include "Infrastructure/Settings/BuildVersion.h"
#include "Infrastructure/Settings/Store.h"
#include "Infrastructure/Settings/StoreDistributionType.h"

#include <string>

namespace Hollowpine::Infrastructure::Settings {

class AppBuildSettings {
public:
    [[nodiscard]] static const std::string& ApplicationIdentifier();
    [[nodiscard]] static bool IsBuildForChina();
    [[nodiscard]] static bool IsBuildForArabic();
    [[nodiscard]] static bool IsBuildForSchool();
    [[nodiscard]] static bool IsDevelopmentMode();
    [[nodiscard]] static StoreDistributionType DistributionType();
    [[nodiscard]] static const BuildVersion& Version();
    // Determined on first read and kept; a build whose store cannot be determined
    // throws NotSupportedException on every read.
    [[nodiscard]] static Settings::Store Store();

    [[nodiscard]] static bool IsAppleAppStore();
    [[nodiscard]] static bool IsGooglePlayStore();
    [[nodiscard]] static bool IsAmazonAppStore();
    [[nodiscard]] static bool IsSamsungApps();
    [[nodiscard]] static bool IsHuawai();
    [[nodiscard]] static bool IsOneStore();
    // A desktop build, which has no store to open and asks for no review.
    [[nodiscard]] static bool IsDesktop();

    // The store for a build with this identifier (as set at build time and as the
    // running application reports it) and distribution type.
    [[nodiscard]] static Settings::Store DetermineStore(const std::string& applicationIdentifier,
                                                        StoreDistributionType distributionType,
                                                        const std::string& runtimeApplicationIdentifier);
    // Parses a distribution type by name; unknown names throw NotSupportedException.
    [[nodiscard]] static StoreDistributionType ParseDistributionType(const std::string& name);
};

} // namespace Hollowpine::Infrastructure::Settings
