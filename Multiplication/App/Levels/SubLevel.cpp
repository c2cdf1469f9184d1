/*
 * Announces a state, then plays a nested container and hands its result to the parent.
 */
#include "Multiplication/App/Levels/SubLevel.h"

#include "Engine/Core/Exceptions.h"
#include "Multiplication/App/Levels/LevelStages.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> SubLevel::Run() {
    if (stageTypeState) stageTypeState->SetState(stageType);
    auto nested = stages.Lock();
    // The container is required, unlike the announced state.
    if (!nested) throw Engine::ArgumentNullException("stages");
    co_return co_await nested->Run();
}

} // namespace Hollowpine::Multiplication::App::Levels
