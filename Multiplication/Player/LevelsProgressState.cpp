/*
 * Moves the player's place on the map and stores it: changes go to the record in memory first,
 * then Save writes the whole record and flushes it.
 */
#include "Multiplication/Player/LevelsProgressState.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/Player/StoredRecord.h"

namespace Hollowpine::Multiplication::Player {

LevelsProgressState::LevelsProgressState(std::unique_ptr<LevelProgressStateData> data) : data(std::move(data)) {
    // The member is tested because the parameter of the same name has just been moved from and is
    // null.
    if (!this->data) throw Engine::ArgumentNullException("data");
}

std::unique_ptr<LevelsProgressState> LevelsProgressState::Load() {
    return std::make_unique<LevelsProgressState>(std::make_unique<LevelProgressStateData>(
        StoredRecord::Read<LevelProgressStateData>("LevelsProgressState", Key, StoredValueKind::Encrypted)));
}

void LevelsProgressState::SetActiveSectionAndLevel(int sectionId, int levelId, bool safe) {
    // The section decides first, the level only within the same section. With 3.1 active, 2.9 lies
    // before it and 3.2 does not; 3.1 itself does not either, so it is stored again.
    const bool before = sectionId < data->activeSectionId ||
                        (sectionId == data->activeSectionId && levelId < data->activeLevelId);
    if (safe && before) return;
    // The old pair must be copied before the new ids overwrite it.
    data->previousActiveSectionId = data->activeSectionId;
    data->previuosActiveLevelId = data->activeLevelId;
    data->activeSectionId = sectionId;
    data->activeLevelId = levelId;
    Save();
}

void LevelsProgressState::ResetPreviuosActiveData() {
    data->previousActiveSectionId = data->activeSectionId;
    data->previuosActiveLevelId = data->activeLevelId;
    Save();
}

void LevelsProgressState::Reset() {
    *data = LevelProgressStateData{};
    Save();
}

void LevelsProgressState::Save() {
    StoredRecord::Write(Key, *data, StoredValueKind::Encrypted);
    Engine::Preferences::Current().Save();
}

} // namespace Hollowpine::Multiplication::Player
