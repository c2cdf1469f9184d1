#pragma once
#include <cstdint>
#include <string_view>

namespace Hollowpine::Infrastructure::Settings {

// The store a build runs in.
enum class Store : std::int32_t {
    AppleAppStore = 0,
    GooglePlay = 1,
    Amazon = 2,
    Huawai = 3,
    Samsung = 4,
    OneStore = 5,
    AppleAppStoreChina = 6,
    AppleAppStoreArabic = 7,
    AppleAppStoreSchool = 8,
    Desktop = 9, // a desktop build: no store, no review page
};

[[nodiscard]] std::string_view ToString(Store store);

} // namespace Hollowpine::Infrastructure::Settings
