#include "Infrastructure/Settings/AppBuildSettings.h"

#include "Engine/Core/Exceptions.h"

#include <exception>
#include <variant>

#ifndef HP_APP_IDENTIFIER
#define HP_APP_IDENTIFIER "com.hollowpine.tables"
#endif
#ifndef HP_DISTRIBUTION
#define HP_DISTRIBUTION "Desktop"
#endif
#ifndef HP_BUNDLE_VERSION
#define HP_BUNDLE_VERSION "2.1.1"
#endif
#ifndef HP_BUILD_NUMBER
#define HP_BUILD_NUMBER "9"
#endif

namespace Hollowpine::Infrastructure::Settings {
namespace {

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size check must come first: for a shorter text the unsigned subtraction would wrap to a
    // huge position and compare() would throw.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

const std::string& AppBuildSettings::ApplicationIdentifier() {
    static const std::string identifier = HP_APP_IDENTIFIER;
    return identifier;
}

bool AppBuildSettings::IsBuildForChina() { return EndsWith(ApplicationIdentifier(), "ch"); }
bool AppBuildSettings::IsBuildForArabic() { return EndsWith(ApplicationIdentifier(), "ar"); }
bool AppBuildSettings::IsBuildForSchool() { return EndsWith(ApplicationIdentifier(), "school"); }

bool AppBuildSettings::IsDevelopmentMode() {
#ifdef HP_DEVELOPMENT_MODE
    return true;
#else
    return false;
#endif
}

StoreDistributionType AppBuildSettings::ParseDistributionType(const std::string& name) {
    for (auto type : {StoreDistributionType::GooglePlay, StoreDistributionType::AppleAppStore,
                      StoreDistributionType::Huawei, StoreDistributionType::AmazonAppStore,
                      StoreDistributionType::SamsungApps, StoreDistributionType::Desktop})
        if (ToString(type) == name) return type;
    throw Engine::NotSupportedException("Unknown store distribution type '" + name + "'.");
}

StoreDistributionType AppBuildSettings::DistributionType() {
    // If parsing throws, the static stays uninitialised and the next call parses again.
    static const StoreDistributionType type = ParseDistributionType(HP_DISTRIBUTION);
    return type;
}

const BuildVersion& AppBuildSettings::Version() {
    static const BuildVersion version = BuildVersion::Parse(HP_BUNDLE_VERSION, HP_BUILD_NUMBER);
    return version;
}

Store AppBuildSettings::DetermineStore(const std::string& applicationIdentifier, StoreDistributionType distributionType,
                                       const std::string& runtimeApplicationIdentifier) {
    if (EndsWith(applicationIdentifier, "ch")) return Settings::Store::AppleAppStoreChina;
    if (EndsWith(applicationIdentifier, "ar")) return Settings::Store::AppleAppStoreArabic;
    if (EndsWith(applicationIdentifier, "school")) return Settings::Store::AppleAppStoreSchool;
    switch (distributionType) {
    case StoreDistributionType::GooglePlay: return Settings::Store::GooglePlay;
    case StoreDistributionType::AppleAppStore: return Settings::Store::AppleAppStore;
    case StoreDistributionType::AmazonAppStore: return Settings::Store::Amazon;
    case StoreDistributionType::SamsungApps: return Settings::Store::Samsung;
    case StoreDistributionType::Desktop: return Settings::Store::Desktop;
    case StoreDistributionType::Huawei:
        if (EndsWith(runtimeApplicationIdentifier, ".huawei")) return Settings::Store::Huawai;
        if (EndsWith(runtimeApplicationIdentifier, ".onestore")) return Settings::Store::OneStore;
        throw Engine::NotSupportedException("Can't determine build type for the application identifier '" +
                                            runtimeApplicationIdentifier + "'.");
    }
    throw Engine::NotSupportedException("Can't determine App Build Type for '" +
                                        std::to_string(static_cast<int>(distributionType)) + "' app store type.");
}

Settings::Store AppBuildSettings::Store() {
    // Computed once (thread-safe static); a failure is kept and raised again on every read.
    static const std::variant<Settings::Store, std::exception_ptr> determined =
        []() -> std::variant<Settings::Store, std::exception_ptr> {
        // An exception leaving the initialiser would make the next read run it again; catching it
        // turns the failure into a stored result.
        try {
            // The running application reports the identifier it was built with.
            return DetermineStore(ApplicationIdentifier(), DistributionType(), ApplicationIdentifier());
        } catch (...) {
            return std::current_exception();
        }
    }();
    if (const auto* error = std::get_if<std::exception_ptr>(&determined)) std::rethrow_exception(*error);
    return std::get<Settings::Store>(determined);
}

bool AppBuildSettings::IsAppleAppStore() {
    const auto store = Store();
    return store == Settings::Store::AppleAppStore || store == Settings::Store::AppleAppStoreChina || store == Settings::Store::AppleAppStoreArabic ||
           store == Settings::Store::AppleAppStoreSchool;
}
bool AppBuildSettings::IsGooglePlayStore() { return Store() == Settings::Store::GooglePlay; }
bool AppBuildSettings::IsAmazonAppStore() { return Store() == Settings::Store::Amazon; }
bool AppBuildSettings::IsSamsungApps() { return Store() == Settings::Store::Samsung; }
bool AppBuildSettings::IsHuawai() { return Store() == Settings::Store::Huawai; }
bool AppBuildSettings::IsOneStore() { return Store() == Settings::Store::OneStore; }
bool AppBuildSettings::IsDesktop() { return Store() == Settings::Store::Desktop; }

} // namespace Hollowpine::Infrastructure::Settings
