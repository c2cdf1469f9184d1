#pragma once
// An image beside a button (not its target graphic) that takes the button's normal
// colour while it can be tapped and its disabled colour otherwise. (Labels have no such
// follower: the kit's buttons tint only their pictures and keep their ink labels as
// readable as ever, whatever the state.)
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Button;
class Image;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class ButtonImage : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> image;

  protected:
    void Update() override;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
