/*
 * Loads, checks, repairs and saves the player's choice of operands. Load reads the stored record,
 * lets Problem judge it, mends an empty side and wraps the result in a shared object. The lists
 * are then edited in place, and SaveChanges must be called to write those edits back.
 */
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/Player/StoredRecord.h"
#include "Multiplication/Player/StoredRecordRecovery.h"

namespace Hollowpine::Multiplication::App::UI::CustomMode {

using Multiplication::Player::StoredRecord;
using Multiplication::Player::StoredValueKind;

// The parameter hides the member of the same name and is already moved from here, so the null
// check has to go through this->state.
CustomModeState::CustomModeState(std::unique_ptr<State> state) : state(std::move(state)) {
    if (!this->state) throw Engine::ArgumentNullException("state");
}

std::string CustomModeState::Problem(const State& state) {
    if (state.Operand1Values.empty()) return "\"Operand1Values\" holds no number, so no task can be asked";
    if (state.Operand2Values.empty()) return "\"Operand2Values\" holds no number, so no task can be asked";
    return {};
}

std::shared_ptr<CustomModeState> CustomModeState::Load() {
    auto state = std::make_unique<State>(StoredRecord::Read<State>("CustomModeState", Key, StoredValueKind::Plain));
    if (const auto problem = Problem(*state); !problem.empty()) {
        // Kept aside and played with the default numbers on the empty side, rather than a
        // level that can draw no task.
        Multiplication::Player::StoredRecordRecovery::KeepBrokenValue(
            "CustomModeState", Key, Engine::Preferences::Current().GetString(Key), StoredValueKind::Plain, problem);
        const State defaults;
        // Problem stops at the first empty side, so both are tested here: {} and {3, 4} become 1
        // to 10 and {3, 4}.
        if (state->Operand1Values.empty()) state->Operand1Values = defaults.Operand1Values;
        if (state->Operand2Values.empty()) state->Operand2Values = defaults.Operand2Values;
        // Must stay after KeepBrokenValue, whose argument is the text still stored under Key; this
        // write replaces it.
        StoredRecord::Write(Key, *state, StoredValueKind::Plain);
    }
    return std::make_shared<CustomModeState>(std::move(state));
}

void CustomModeState::SaveChanges() { StoredRecord::Write(Key, *state, StoredValueKind::Plain); }

} // namespace Hollowpine::Multiplication::App::UI::CustomMode
