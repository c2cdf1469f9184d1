/*
 * Hands out the prize when its object is deactivated, passing it to the shared routine that marks
 * it as found and then wears it.
 */
#include "Multiplication/App/Inventory/GumBallInventoryItem.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Multiplication/App/Player/PlayerAsset.h"

namespace Hollowpine::Multiplication::App::Inventory {

void GumBallInventoryItem::OnDeactivate() {
    // With one of the three unset, only a warning naming the scene object is written.
    if (!player || !inventory || !inventoryItem) {
        Engine::Log::Warning("[GumBallInventoryItem]: '" + GetSceneObject().Name() +
                             "' has no prize, purse or wardrobe; nothing is handed out");
        return;
    }
    HandOutFoundItem(*player, *inventory, inventoryItem);
}

} // namespace Hollowpine::Multiplication::App::Inventory
