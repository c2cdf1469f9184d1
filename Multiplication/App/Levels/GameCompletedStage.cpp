/*
 * Sets the shared flag if one is assigned; with or without it, the stage completes and the
 * container moves on.
 */
#include "Multiplication/App/Levels/GameCompletedStage.h"

#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> GameCompletedStage::Run() {
    if (gameCompletedVariable) gameCompletedVariable->SetValue(true);
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
