#pragma once
// A prize of a gum-ball machine, on the object that shows it. Nothing happens while it is
// shown; when it goes away (the child has seen it, or the scene closes on it), the purse
// marks it as found, without taking coins, and the wardrobe wears it at once and stores it
// as worn, a prize with a price too.
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/Inventory/Inventory.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Player {
class PlayerAsset;
}

namespace Hollowpine::Multiplication::App::Inventory {

class GumBallInventoryItem : public Infrastructure::BaseComponent {
public:
    std::shared_ptr<Player::PlayerAsset> player;
    ItemPointer inventoryItem;  // the prize
    std::shared_ptr<InventoryAsset> inventory;

protected:
    void OnActivate() override {}
    void OnDeactivate() override;
};

} // namespace Hollowpine::Multiplication::App::Inventory
