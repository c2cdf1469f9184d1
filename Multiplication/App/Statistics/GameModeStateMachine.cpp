/*
 * Keeps the shown state in step with the current game mode. Start and Update run the same check,
 * so a changed mode is picked up by the next Update without any notification.
 */
#include "Multiplication/App/Statistics/GameModeStateMachine.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/App/Player/GameState.h"

#include <string>

namespace Hollowpine::Multiplication::App::Statistics {

Infrastructure::State* GameModeStateMachine::GetStateForMode(GameMode mode) const {
    switch (mode) {
    case GameMode::x10: return x10State.Get();
    case GameMode::x12: return x12State.Get();
    case GameMode::Custom: return customState.Get();
    }
    throw Engine::NotSupportedException("Unsupported '" + std::to_string(static_cast<int>(mode)) + "' mode");
}

void GameModeStateMachine::SetupState(GameMode mode) {
    auto* state = GetStateForMode(mode);
    // A mode with no state assigned leaves the current one showing.
    if (!state) return;
    const auto* machine = state->GetStateMachine();
    // Without this check the state would be set again on every frame.
    if (machine && machine->CurrentState() == state) return;
    state->Set();
}

void GameModeStateMachine::Start() { SetupState(App::Player::GameState::Mode().Value()); }

void GameModeStateMachine::Update() { SetupState(App::Player::GameState::Mode().Value()); }

} // namespace Hollowpine::Multiplication::App::Statistics
