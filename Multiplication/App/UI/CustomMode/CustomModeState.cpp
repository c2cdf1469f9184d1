/*
 * Loads and saves the choice as one record. Load and SaveChanges must use the same key and the
 * same value kind, or the saved choice would not be found again.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/Player/StoredRecord.h"

namespace Hollowpine::Multiplication::App::UI::CustomMode {

using Multiplication::Player::StoredRecord;
using Multiplication::Player::StoredValueKind;

CustomModeState::CustomModeState(std::unique_ptr<State> state) : state(std::move(state)) {
    // The parameter hides the member and has been moved from, so only this->state tells whether a
    // state was given.
    if (!this->state) throw Engine::ArgumentNullException("state");
}

std::shared_ptr<CustomModeState> CustomModeState::Load() {
    return std::make_shared<CustomModeState>(
        std::make_unique<State>(StoredRecord::Read<State>("CustomModeState", Key, StoredValueKind::Plain)));
}

void CustomModeState::SaveChanges() { StoredRecord::Write(Key, *state, StoredValueKind::Plain); }

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
