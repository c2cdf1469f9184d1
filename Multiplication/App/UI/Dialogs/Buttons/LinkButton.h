#pragma once
// A button that opens a web page or composes a mail: each tap hands `link` to the
// desktop's opener (which refuses anything but https and mailto addresses).
#include "Engine/Core/Object.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <string>

namespace Engine {
class Button;
}

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class LinkButton : public Infrastructure::ReactiveBaseComponent {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> button;
    std::string link;

  protected:
    void OnActivate() override;
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
