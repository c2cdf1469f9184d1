#pragma once
// One choice of the mode dialog: a toggle of the dialog's group that stands for a mode,
// switched on exactly when its mode is the current one.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Multiplication/App/Problems/GameMode.h"

namespace Engine {
class Toggle;
}

namespace Hollowpine::Multiplication::App::UI::GameMode {

class GameModeToggle : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::Toggle> toggle;
    Multiplication::GameMode gameMode = Multiplication::GameMode::x12;

    [[nodiscard]] bool IsOn() const;
    [[nodiscard]] Multiplication::GameMode Mode() const { return gameMode; }
    void Initialize();

  protected:
    void Start() override { Initialize(); }
};

} // namespace Hollowpine::Multiplication::App::UI::GameMode
