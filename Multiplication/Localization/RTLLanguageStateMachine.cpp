/*
 * Picks the state for the current text direction and activates it; the start and the per-frame
 * update both go through SetupState, which acts only when something has to change.
 */
#include "Multiplication/Localization/RTLLanguageStateMachine.h"

#include "Infrastructure/StateMachine.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::Localization {

Infrastructure::State* RTLLanguageStateMachine::GetStateForMode(bool isRTLLanguage) const {
    return isRTLLanguage ? RTLState.Get() : defaultState.Get();
}

void RTLLanguageStateMachine::SetupState(bool isRTLLanguage) {
    auto* state = GetStateForMode(isRTLLanguage);
    // With no state assigned for this direction, the one shown now stays.
    if (!state) return;
    const auto* machine = state->GetStateMachine();
    // Update asks every frame, so without this check the current state would be set again each
    // time.
    if (machine && machine->CurrentState() == state) return;
    state->Set();
}

void RTLLanguageStateMachine::Start() { SetupState(App::Player::GameState::IsRTLLanguage()); }

void RTLLanguageStateMachine::Update() { SetupState(App::Player::GameState::IsRTLLanguage()); }

} // namespace Hollowpine::Multiplication::Localization
