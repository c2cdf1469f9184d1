#pragma once
// Shows one of two states by the numbers format: eastArabicNumbersState while Eastern
// Arabic digits are chosen, normalNumbersState otherwise. Checked every frame.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/State.h"
#include "Multiplication/App/Player/GameNumbersFormat.h"

namespace Hollowpine::Multiplication::Localization {

class NumbersFormatStateMachine : public Engine::Component {
  public:
    Engine::Ref<Infrastructure::State> normalNumbersState;
    Engine::Ref<Infrastructure::State> eastArabicNumbersState;

    void SetupState(App::Player::GameNumbersFormat numbersFormat);
    // A value outside the enumeration fails with a not-supported error.
    [[nodiscard]] Infrastructure::State* GetStateForMode(App::Player::GameNumbersFormat numbersFormat) const;

  protected:
    void Start() override;
    void Update() override;
};

} // namespace Hollowpine::Multiplication::Localization
