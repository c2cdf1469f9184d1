/*
 * Fills the fixed store sets used for membership tests; a new Store enumerator joins a set only
 * when it is listed here.
 */
#include "Infrastructure/Settings/StoreGroups.h"

namespace Hollowpine::Infrastructure::Settings {

const std::set<Store> StoreGroups::AllStores = {
    Store::AppleAppStore,      Store::GooglePlay,         Store::Amazon,
    Store::Huawai,             Store::Samsung,            Store::OneStore,
    Store::AppleAppStoreChina, Store::AppleAppStoreArabic,
};

const std::set<Store> StoreGroups::AppleAppStores = {Store::AppleAppStore, Store::AppleAppStoreChina,
                                                     Store::AppleAppStoreArabic};

} // namespace Hollowpine::Infrastructure::Settings
