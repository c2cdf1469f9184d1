/*
 * Records the finished level, then loads the next scene. The flag and the progress come first, so
 * they are already set when the new scene starts.
 */
#include "Multiplication/App/Levels/FinalStage.h"

#include "Engine/Core/Log.h"
#include "Multiplication/App/Levels/StageCompleted.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::Levels {

Engine::Task<StageRunResult> FinalStage::Run() {
    if (lastRunningLevelCompletedSuccessfully) lastRunningLevelCompletedSuccessfully->SetValue(true);
    Player::GameState::Progress().SetActiveSectionAndLevel(nextSectionId, nextLevelId, true);
    // Without a loader the level still counts as finished and the stage completes.
    if (sceneLoader)
        co_await sceneLoader->LoadScene(sceneToLoad);
    else
        Engine::Log::Error("[FinalStage]: no scene loader is set.");
    co_return std::make_shared<StageCompleted>();
}

} // namespace Hollowpine::Multiplication::App::Levels
