#include "Infrastructure/Settings/Store.h"

namespace Hollowpine::Infrastructure::Settings {

std::string_view ToString(Store store) {
    switch (store) {
    case Store::AppleAppStore: return "AppleAppStore";
    case Store::GooglePlay: return "GooglePlay";
    case Store::Amazon: return "Amazon";
    case Store::Huawai: return "Huawai";
    case Store::Samsung: return "Samsung";
    case Store::OneStore: return "OneStore";
    case Store::AppleAppStoreChina: return "AppleAppStoreChina";
    case Store::AppleAppStoreArabic: return "AppleAppStoreArabic";
    case Store::AppleAppStoreSchool: return "AppleAppStoreSchool";
    case Store::Desktop: return "Desktop";
    }
    return "Unknown";
}

} // namespace Hollowpine::Infrastructure::Settings
