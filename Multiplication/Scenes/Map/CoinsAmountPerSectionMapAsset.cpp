/*
 * Turns the authored list into a map on first use and answers lookups from it. The map is kept
 * afterwards, so later changes to the list have no effect once it is built.
 */
#include "Multiplication/Scenes/Map/CoinsAmountPerSectionMapAsset.h"

#include "Engine/Core/Exceptions.h"

#include <string>

namespace Hollowpine::Multiplication::Scenes::Map {

const std::map<int, int>& CoinsAmountPerSectionMapAsset::CoinsPerSectionMap() {
    if (!coinsPerSectionMap) {
        std::map<int, int> built;
        for (const auto& item : mapItems)
            if (!built.emplace(item.sectionId, item.coinsAmount).second)
                throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                                std::to_string(item.sectionId));
        // Stored only when complete: a duplicate section throws before this, leaving the cache
        // empty, so the next call builds again.
        coinsPerSectionMap = std::move(built);
    }
    return *coinsPerSectionMap;
}

int CoinsAmountPerSectionMapAsset::GetCoinsAmountFor(int sectionId) {
    const auto& map = CoinsPerSectionMap();
    const auto found = map.find(sectionId);
    if (found == map.end())
        throw Engine::KeyNotFoundException("The given key '" + std::to_string(sectionId) +
                                           "' was not present in the dictionary.");
    return found->second;
}

} // namespace Hollowpine::Multiplication::Scenes::Map
