/*
 * Keeps the state that belongs to the stored numbers format current. Start applies the format at
 * once and Update reads it again on later frames, so a change is noticed by polling, without a
 * subscription. SetupState carries the cost of that by returning early when there is nothing to
 * switch.
 */
#include "Multiplication/Localization/NumbersFormatStateMachine.h"

#include "Engine/Core/Exceptions.h"
#include "Infrastructure/StateMachine.h"
#include "Multiplication/App/Player/GameState.h"

#include <string>

namespace Hollowpine::Multiplication::Localization {

using App::Player::GameNumbersFormat;

Infrastructure::State* NumbersFormatStateMachine::GetStateForMode(GameNumbersFormat numbersFormat) const {
    switch (numbersFormat) {
    case GameNumbersFormat::Normal: return normalNumbersState.Get();
    case GameNumbersFormat::EastArabic: return eastArabicNumbersState.Get();
    }
    // Reached by a value that matches neither case; the message gives it as a number.
    throw Engine::NotSupportedException("Unsupported '" + std::to_string(static_cast<int>(numbersFormat)) +
                                        "' numbers format");
}

void NumbersFormatStateMachine::SetupState(GameNumbersFormat numbersFormat) {
    auto* state = GetStateForMode(numbersFormat);
    // A format without an assigned state leaves the current state as it is.
    if (!state) return;
    const auto* machine = state->GetStateMachine();
    // Without this check Update would set the same state again on each frame.
    if (machine && machine->CurrentState() == state) return;
    state->Set();
}

void NumbersFormatStateMachine::Start() { SetupState(App::Player::GameState::NumbersFormat().Value()); }

void NumbersFormatStateMachine::Update() { SetupState(App::Player::GameState::NumbersFormat().Value()); }

} // namespace Hollowpine::Multiplication::Localization
