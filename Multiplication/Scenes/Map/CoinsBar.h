#pragma once
// Shows the coins in the purse and follows every change until it is destroyed.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Multiplication/App/Player/PlayerAsset.h"

#include <memory>

namespace Engine {
class Text;
}

namespace Hollowpine::Multiplication::Scenes::Map {

class CoinsBar : public Engine::Component {
public:
    // Editor fields.
    std::shared_ptr<App::Player::PlayerAsset> player;
    Engine::Ref<Engine::Text> label;

protected:
    void Start() override;
};

} // namespace Hollowpine::Multiplication::Scenes::Map
