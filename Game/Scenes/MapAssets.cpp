/*
 * Finds the map's shared assets by name and creates those that do not exist yet, then serves
 * section content through a map that is filled on demand.
 */
#include "Game/Scenes/MapAssets.h"

#include "Engine/Core/Asset.h"

namespace Hollowpine::Game {

void MapPlaces::Initialize() {
    places = std::make_unique<std::map<int, std::optional<Multiplication::App::Map::MapSectionContent>>>();
}

const std::optional<Multiplication::App::Map::MapSectionContent>& MapPlaces::Section(int sectionId) {
    auto& all = GetField([this]() -> auto& { return places; });
    auto found = all->find(sectionId);
    // A failed load is stored as an empty optional too, so a missing file is tried and counted
    // once. Later insertions leave references returned earlier valid, as std::map does not move
    // its elements.
    if (found == all->end()) {
        ++filesRead;
        found = all->emplace(sectionId, Multiplication::App::Map::MapSectionContent::Load(sectionId)).first;
    }
    return found->second;
}

MapAssets MapAssets::Get() {
    using Infrastructure::Variables::GlobalIntegerVariable;
    constexpr const char* Name = "MapSelectedSectionIndex";
    MapAssets assets;
    assets.selectedSectionIndex = Engine::Assets::Get<GlobalIntegerVariable>(Name);
    if (!assets.selectedSectionIndex) {
        assets.selectedSectionIndex = Engine::Assets::Create<GlobalIntegerVariable>(Name);
        // Set on creation alone, so later calls keep the chosen section.
        assets.selectedSectionIndex->InitialValue = -1;
    }
    assets.places = Engine::Assets::GetOrCreate<MapPlaces>("MapPlaces");
    return assets;
}

} // namespace Hollowpine::Game
