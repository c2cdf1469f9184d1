/*
 * Turns a store value into its enumerator's name, as a view of a static literal that never
 * dangles.
 */
#include "Infrastructure/Settings/StoreDistributionType.h"

namespace Hollowpine::Infrastructure::Settings {

std::string_view ToString(StoreDistributionType type) {
    switch (type) {
    case StoreDistributionType::GooglePlay: return "GooglePlay";
    case StoreDistributionType::AppleAppStore: return "AppleAppStore";
    case StoreDistributionType::Huawei: return "Huawei";
    case StoreDistributionType::AmazonAppStore: return "AmazonAppStore";
    case StoreDistributionType::SamsungApps: return "SamsungApps";
    case StoreDistributionType::Desktop: return "Desktop";
    }
    // Reached only by a value with no enumerator, such as a cast 6.
    return {};
}

} // namespace Hollowpine::Infrastructure::Settings
