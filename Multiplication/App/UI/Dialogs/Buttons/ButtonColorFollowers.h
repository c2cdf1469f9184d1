#pragma once
// An image or a label beside a button (not its target graphic) that takes the button's
// normal colour while it can be tapped and its disabled colour otherwise.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Button;
class Image;
class Text;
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

class ButtonLabel : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;

  protected:
    void Update() override;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
