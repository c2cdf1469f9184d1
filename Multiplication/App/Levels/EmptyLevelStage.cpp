/*
 * Completes without waiting, so it can hold a position with nothing to play; ActionsRunner gives
 * it no button.
 */
#include "Multiplication/App/Levels/EmptyLevelStage.h"

#include "Multiplication/App/Levels/StageCompleted.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> EmptyLevelStage::Run() { co_return std::make_shared<StageCompleted>(); }

} // namespace Hollowpine::Multiplication::App::Levels
