#pragma once
// The coins paid per section, authored as a list and looked up by section id.
#include "Engine/Core/Asset.h"
#include "Multiplication/Scenes/Map/ConisAmountPerSectionMapItem.h"

#include <map>
#include <optional>
#include <vector>

namespace Hollowpine::Multiplication::Scenes::Map {

class CoinsAmountPerSectionMapAsset : public Engine::Asset {
public:
    // Editor field: every section exactly once.
    std::vector<ConisAmountPerSectionMapItem> mapItems;

    // Built from mapItems on first use; two items of one section fail with an
    // argument error.
    [[nodiscard]] const std::map<int, int>& CoinsPerSectionMap();
    // A section missing from the map fails with a key-not-found error.
    [[nodiscard]] int GetCoinsAmountFor(int sectionId);

private:
    std::optional<std::map<int, int>> coinsPerSectionMap;
};

} // namespace Hollowpine::Multiplication::Scenes::Map
