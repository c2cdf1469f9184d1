/*
 * Answers group questions about a store by looking it up in the sets of StoreGroups.
 */
#pragma once
#include "Infrastructure/Settings/StoreGroups.h"

namespace Hollowpine::Infrastructure::Settings {

class StoreExtensions {
public:
    [[nodiscard]] static bool IsAppstoreGroup(Store store) { return StoreGroups::AppleAppStores.contains(store); }
};

} // namespace Hollowpine::Infrastructure::Settings
