#pragma once
// Dresses a character in what the wardrobe says is worn: the combined skin now, and
// every new one while the component is active. Each new combination takes the place
// of the one it put on before, so the character's list of skins does not grow.
#include "Engine/Core/Object.h"
#include "Infrastructure/Characters/Skins/SkinableObject.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Inventory {

class InventoryAsset;

class SkinFromInventory : public Infrastructure::ReactiveBaseComponent {
public:
    Engine::Ref<Infrastructure::Characters::SkinableObject> target;
    std::shared_ptr<InventoryAsset> inventory;

protected:
    void OnActivate() override;

private:
    Infrastructure::Characters::SkinPointer worn;
};

} // namespace Hollowpine::Multiplication::App::Inventory
