/*
 * Keeps the browsed category and the shown item, and works out from the purse and the worn item
 * what the one button does. Action makes the decision and Press carries it out, so what is
 * displayed and what happens follow the same rules. Selecting a category sets the shown item,
 * which stepping and the action then start from.
 */
#include "Multiplication/App/Inventory/InventoryBrowser.h"

#include "Multiplication/App/Player/PlayerAsset.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::Inventory {

InventoryBrowser::InventoryBrowser(std::shared_ptr<InventoryAsset> inventory, std::shared_ptr<Player::PlayerAsset> player)
    : inventory(std::move(inventory)), player(std::move(player)) {
    SelectCategory(0);
}

InventoryCategory& InventoryBrowser::Category() const {
    return *inventory->Categories().at(static_cast<std::size_t>(category));
}

void InventoryBrowser::SelectCategory(int index) {
    const int count = static_cast<int>(inventory->Categories().size());
    // An empty wardrobe leaves shown null; Step, Action and MissingCoins test for that before they
    // use the category, whose lookup would throw.
    if (count == 0) return;
    category = std::clamp(index, 0, count - 1);
    shown = Category().SelectedItem().Value();
}

bool InventoryBrowser::IsOffered(const InventoryItem& item) const {
    // A hidden item is offered once the purse says it is available.
    return !item.hiddenItem || player->IsItemAvailable(item);
}

bool InventoryBrowser::IsOwned(const InventoryItem& item) const {
    if (item.AvailableWithoutPurchase()) return true;
    const auto& bought = player->PurchasedItems().Items();
    return std::ranges::find(bought, item.ItemId()) != bought.end();
}

bool InventoryBrowser::IsWorn(const InventoryItem& item) const {
    return Category().SelectedItem().Value().get() == &item;
}

void InventoryBrowser::Next() { Step(1); }
void InventoryBrowser::Previous() { Step(-1); }

void InventoryBrowser::Step(int direction) {
    if (inventory->Categories().empty() || !shown) return;
    const auto& items = Category().items;
    const int count = static_cast<int>(items.size());
    const auto at = std::ranges::find(items, shown);
    // Should the shown item not be in the list, stepping starts from the first.
    int index = at == items.end() ? 0 : static_cast<int>(at - items.begin());
    // Round the list until an item that is offered; the shown one always is.
    for (int tries = 0; tries < count; ++tries) {
        // Adding count keeps the sum from going negative: from 0 back by one in a list of 5 is (0
        // - 1 + 5) % 5 = 4. If no other item is offered, the count steps end where they began.
        index = (index + direction + count) % count;
        if (IsOffered(*items[static_cast<std::size_t>(index)])) break;
    }
    shown = items[static_cast<std::size_t>(index)];
}

InventoryAction InventoryBrowser::Action() const {
    if (!shown) return InventoryAction::Worn;
    // Ownership is tested before wearing, so an unowned item leads to Buy or Missing even if it is
    // worn.
    if (!IsOwned(*shown)) return player->CanPurchase(*shown) ? InventoryAction::Buy : InventoryAction::Missing;
    if (!IsWorn(*shown)) return InventoryAction::PutOn;
    return shown == Category().items.front() ? InventoryAction::Worn : InventoryAction::TakeOff;
}

int InventoryBrowser::MissingCoins() const {
    if (!shown || IsOwned(*shown)) return 0;
    // A price of 50 with 30 coins gives 20; with 70 coins the difference of -20 becomes 0.
    return std::max(0, shown->Price() - player->Gold().Value());
}

bool InventoryBrowser::Press() {
    switch (Action()) {
    case InventoryAction::Buy:
        // One stored record holds the coins and the bought ids: paid and bought together.
        player->PurchaseItem(*shown);
        Category().SelectItem(shown);
        return true;
    case InventoryAction::PutOn: Category().SelectItem(shown); return true;
    case InventoryAction::TakeOff: Category().SelectItem(Category().items.front()); return true;
    case InventoryAction::Missing:
    case InventoryAction::Worn: return false;
    }
    return false;
}

} // namespace Hollowpine::Multiplication::App::Inventory
