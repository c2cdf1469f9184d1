#pragma once
#include <cstdint>
#include <string_view>

namespace Hollowpine::Infrastructure::Settings {

// The store a build is made for (a build setting).
enum class StoreDistributionType : std::int32_t {
    GooglePlay = 0,
    AppleAppStore = 1,
    Huawei = 2,
    AmazonAppStore = 3,
    SamsungApps = 4,
    Desktop = 5, // installed as a desktop program (a Debian package, a build folder)
};

[[nodiscard]] std::string_view ToString(StoreDistributionType type);

} // namespace Hollowpine::Infrastructure::Settings
