#pragma once
// A tool of development builds: shows the coins in the purse and sets them to the
// number typed in.
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/Player/PlayerAsset.h"

#include <memory>

namespace Engine {
class Button;
class InputField;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Map {

class SetMoneyAmountPanel : public Infrastructure::BaseComponent {
  public:
    // Editor fields.
    std::shared_ptr<Player::PlayerAsset> player;
    Engine::Ref<Engine::InputField> input;
    Engine::Ref<Engine::Button> button;

    // Sets the purse to the field's number; a field that holds no number changes nothing.
    void Apply() const;

  protected:
    void Start() override;
    void OnActivate() override;
    void OnDeactivate() override {}

  private:
    void Show() const;
};

} // namespace Hollowpine::Multiplication::App::Map
