/*
 * Records a multiplication row in the player's statistics, in both operand orders, when the game
 * mode is listed and the level passes the progress check, and then reports the stage completed.
 */
#include "Multiplication/App/Levels/UpdateStatisticsStage.h"

#include "Engine/Core/Log.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/GameState.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> UpdateStatisticsStage::Run() {
    MarkRow();
    co_return std::make_shared<StageCompleted>();
}

void UpdateStatisticsStage::MarkRow() {
    const auto mode = Player::GameState::Mode().Value();
    if (std::find(supportedGameModes.begin(), supportedGameModes.end(), mode) == supportedGameModes.end()) return;

    auto statistics = Player::GameState::Statistics();
    const auto& levels = Player::GameState::Progress();
    // Replaying an earlier level of the active section changes nothing.
    const bool acts = CurrentSectionId() != levels.ActiveSectionId() || CurrentLevelId() == levels.ActiveLevelId();
    // With section 3, level 4 active, level 2 of section 3 stops here, while level 4 of it or any
    // level of section 2 goes on.
    if (!acts) return;

    Engine::Log::Information("[UpdateStatisticsStage]: multiplier: " + std::to_string(multiplier) +
                             ", max: " + std::to_string(maxMultiplier));
    // With multiplier 3 and maximum 12 this marks 3x0 to 3x12 and 0x3 to 12x3; the upper bound is
    // included.
    for (int n = 0; n <= maxMultiplier; ++n) {
        statistics->MarkHistoryItemAsAnswered(multiplier, n);
        statistics->MarkHistoryItemAsAnswered(n, multiplier);
    }
    statistics->SaveChanges();
}

} // namespace Hollowpine::Multiplication::App::Levels
