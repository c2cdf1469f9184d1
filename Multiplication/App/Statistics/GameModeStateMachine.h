#pragma once
// Shows the state of the current game mode (the tables up to 10, up to 12, or the own
// choice of numbers), checked on the first frame and then every frame.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/Problems/GameMode.h"

namespace Hollowpine::Multiplication::App::Statistics {

class GameModeStateMachine : public Engine::Component {
  public:
    Engine::Ref<Infrastructure::State> x10State;
    Engine::Ref<Infrastructure::State> x12State;
    Engine::Ref<Infrastructure::State> customState;

    // A mode outside the enumeration fails with a not-supported error.
    [[nodiscard]] Infrastructure::State* GetStateForMode(GameMode mode) const;
    void SetupState(GameMode mode);

  protected:
    void Start() override;
    void Update() override;
};

} // namespace Hollowpine::Multiplication::App::Statistics
