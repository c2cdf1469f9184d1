#pragma once
// What the wardrobe tells analytics: each purchase, with the level the child is at, and
// a change of look, told once when the map is shown again with other clothes than the
// last time it was shown.
#include "Engine/Reactive/Disposable.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Hollowpine::Multiplication::App::Player {
class PlayerAsset;
}

namespace Hollowpine::Multiplication::App::Inventory {

class InventoryAsset;

// "section.level" of the active level.
[[nodiscard]] std::string ActiveLevelId();

// Reports every purchase of the purse until the returned subscription is disposed.
[[nodiscard]] Engine::Disposable TrackPurchases(Player::PlayerAsset& player);

// The worn body, hat, accessories and hammer, compared at each map load with the last.
class LookTracker {
public:
    // The first call only remembers; later calls report when any of the four changed.
    // Returns whether it reported.
    bool OnMapLoaded(InventoryAsset& inventory);

private:
    std::optional<std::array<std::string, 4>> cached;
};

// The tracker of the running game.
[[nodiscard]] LookTracker& GameLookTracker();

} // namespace Hollowpine::Multiplication::App::Inventory
