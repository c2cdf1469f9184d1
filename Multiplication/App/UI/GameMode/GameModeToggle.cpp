/*
 * Ties one toggle to one game mode: the toggle is read for the choice and set from the stored
 * mode, which nothing here writes.
 */
#include "Multiplication/App/UI/GameMode/GameModeToggle.h"

#include "Engine/UI/Toggle.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::UI::GameMode {

bool GameModeToggle::IsOn() const {
    auto* control = toggle.Get();
    return control && control->IsOn();
}

void GameModeToggle::Initialize() {
    if (auto* control = toggle.Get()) control->SetIsOn(gameMode == Player::GameState::Mode().Value());
}

} // namespace Hollowpine::Multiplication::App::UI::GameMode
