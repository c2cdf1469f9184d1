#pragma once
// What the wardrobe screen shows and does, without the screen: one category browsed at
// a time, its items in order (hidden ones only once found), next and previous wrapping
// round, and the one action for the item shown: buy it (and put it on), put it on,
// take it off (the category's first item, its "nothing", is worn instead), or nothing
// while the coins do not cover its price. Browsing changes nothing that is worn.
#include "Multiplication/App/Inventory/Inventory.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Player {
class PlayerAsset;
}

namespace Hollowpine::Multiplication::App::Inventory {

enum class InventoryAction {
    Buy,      // affordable: buys it and puts it on
    Missing,  // too few coins: disabled
    PutOn,    // owned, not worn
    TakeOff,  // worn, and not the category's "nothing"
    Worn,     // the category's "nothing", worn: disabled
};

class InventoryBrowser {
public:
    InventoryBrowser(std::shared_ptr<InventoryAsset> inventory, std::shared_ptr<Player::PlayerAsset> player);

    [[nodiscard]] int CategoryIndex() const { return category; }
    [[nodiscard]] InventoryCategory& Category() const;
    // Browses another category, from the item it wears.
    void SelectCategory(int index);
    [[nodiscard]] const ItemPointer& Shown() const { return shown; }
    void Next();
    void Previous();
    [[nodiscard]] bool IsOffered(const InventoryItem& item) const;
    [[nodiscard]] bool IsOwned(const InventoryItem& item) const;
    [[nodiscard]] bool IsWorn(const InventoryItem& item) const;

    [[nodiscard]] InventoryAction Action() const;
    // Coins still needed for the item shown (0 when affordable or owned).
    [[nodiscard]] int MissingCoins() const;
    // Carries out the action; false when it is one that does nothing.
    bool Press();

private:
    void Step(int direction);

    std::shared_ptr<InventoryAsset> inventory;
    std::shared_ptr<Player::PlayerAsset> player;
    int category = 0;
    ItemPointer shown;
};

} // namespace Hollowpine::Multiplication::App::Inventory
