/*
 * Turns wardrobe events into analytics calls: purchases through a subscription to the purse,
 * changes of look by comparing the worn ids at one map load with those of the last.
 */
#include "Multiplication/App/Inventory/InventoryAnalytics.h"

#include "Engine/Core/Application.h"
#include "Multiplication/Analytics/AppAnalytics.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Player/PlayerAsset.h"

namespace Hollowpine::Multiplication::App::Inventory {

std::string ActiveLevelId() {
    const auto& progress = Player::GameState::Progress();
    return std::to_string(progress.ActiveSectionId()) + "." + std::to_string(progress.ActiveLevelId());
}

Engine::Disposable TrackPurchases(Player::PlayerAsset& player) {
    return player.ItemPurchased().Subscribe(
        [](const std::string& itemId) { Analytics::AppAnalytics::Inventory::ItemPurchased(ActiveLevelId(), itemId); });
}

bool LookTracker::OnMapLoaded(InventoryAsset& inventory) {
    std::array<std::string, 4> worn;
    const char* categories[] = {"body", "hat", "accessories", "hammer"};
    // A missing category or one with nothing worn leaves its id empty, which still takes part in
    // the comparison.
    for (std::size_t i = 0; i < worn.size(); ++i)
        if (auto category = inventory.FindCategory(categories[i]))
            if (const auto& item = category->SelectedItem().Value()) worn[i] = item->ItemId();
    if (!cached || *cached == worn) {
        cached = worn;
        return false;
    }
    cached = worn;
    // The slots follow the list above, 0 being the body, so this passes hat, accessories, hammer
    // and then body.
    Analytics::AppAnalytics::Inventory::LookChanged(ActiveLevelId(), worn[1], worn[2], worn[3], worn[0]);
    return true;
}

LookTracker& GameLookTracker() {
    static LookTracker tracker;
    // The static initialiser adds the teardown hook only once, however often the tracker is
    // requested. After the reset, the next run's first map load only remembers.
    static const bool forgetsEachRun = [] {
        Engine::Application::AddTeardownHook([] { tracker = LookTracker{}; });
        return true;
    }();
    (void)forgetsEachRun;
    return tracker;
}

} // namespace Hollowpine::Multiplication::App::Inventory
