/*
 * Subscribes to the wardrobe's combined skin and swaps it onto the target whenever a new one
 * arrives.
 */
#include "Multiplication/App/Inventory/SkinFromInventory.h"

#include "Multiplication/App/Inventory/Inventory.h"

namespace Hollowpine::Multiplication::App::Inventory {

void SkinFromInventory::OnActivate() {
    if (!inventory || !target) return;
    inventory->Skin()
        .Subscribe([this](const std::shared_ptr<const Engine::Skeletal::Skin>& skin) {
            auto* object = target.Get();
            if (!object || !skin) return;
            // Passes the skin put on last, null the first time, so worn may only be updated
            // afterwards.
            object->ReplaceSkin(worn, skin);
            worn = skin;
        })
        .AddTo(subscriptions);
}

} // namespace Hollowpine::Multiplication::App::Inventory
