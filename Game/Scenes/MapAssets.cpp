/*
 * Finds the map's shared variable by name, or creates it when there is none yet.
 */
#include "Game/Scenes/MapAssets.h"

#include "Engine/Core/Asset.h"

namespace Hollowpine::Game {

MapAssets MapAssets::Get() {
    using Infrastructure::Variables::GlobalIntegerVariable;
    constexpr const char* Name = "MapSelectedSectionIndex";
    MapAssets assets;
    assets.selectedSectionIndex = Engine::Assets::Get<GlobalIntegerVariable>(Name);
    if (!assets.selectedSectionIndex) {
        assets.selectedSectionIndex = Engine::Assets::Create<GlobalIntegerVariable>(Name);
        // Set only on creation, so a later call keeps the place already chosen.
        assets.selectedSectionIndex->InitialValue = -1;
    }
    return assets;
}

} // namespace Hollowpine::Game
