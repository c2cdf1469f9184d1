/*
 * Compares the running level with the player's active one, section first and level second, to
 * decide whether the start counter is zeroed.
 */
#include "Multiplication/App/Levels/ResetApplicationOpeningTracker.h"

#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> ResetApplicationOpeningTracker::Run() {
    // The variables count from 0, the ids in the progress from 1.
    const int sectionId = currentSectionIndex->Value() + 1;
    const int levelId = currentLevelIndex->Value() + 1;
    const auto& progress = Player::GameState::Progress();
    // With 2.3 active, levels 2.3 and 3.1 reset the counter, while 2.2 does not.
    const bool notBeforeActive = sectionId > progress.ActiveSectionId() ||
                                 (sectionId == progress.ActiveSectionId() && levelId >= progress.ActiveLevelId());
    if (notBeforeActive) Engine::Preferences::Current().SetInt(NumberOfOpeningsSettingKeyName, 0);
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
