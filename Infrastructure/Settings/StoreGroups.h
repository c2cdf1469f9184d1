/*
 * Declares constant store sets, shared by the whole program and defined once in the source file.
 */
#pragma once
#include "Infrastructure/Settings/Store.h"

#include <set>

namespace Hollowpine::Infrastructure::Settings {

class StoreGroups {
public:
    // Every store except AppleAppStoreSchool.
    static const std::set<Store> AllStores;
    static const std::set<Store> AppleAppStores;
};

} // namespace Hollowpine::Infrastructure::Settings
