#pragma once
// A candy in a level that carries coins: it shows its amount while active and pays
// it into the purse when it goes away (deactivated or destroyed).
#include "Engine/Core/Object.h"
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/Player/PlayerAsset.h"
#include "Multiplication/Scenes/Map/CandyCoinsAmountProviderAsset.h"

#include <memory>

namespace Engine {
class Text;
}

namespace Hollowpine::Multiplication::Scenes::Map {

class Candy : public Infrastructure::BaseComponent {
public:
    // Editor fields.
    std::shared_ptr<App::Player::PlayerAsset> player;
    Engine::Ref<Engine::Text> amountLabel;
    std::shared_ptr<CandyCoinsAmountProviderAsset> coinsAmountProvider;

    // Set on every activation.
    int coinsAmount = 2;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
};

} // namespace Hollowpine::Multiplication::Scenes::Map
