#include "Multiplication/App/Levels/LevelStagesRunner.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Multiplication/App/Levels/LevelStages.h"

namespace Hollowpine::Multiplication::App::Levels {

void LevelStagesRunner::Start() {
    // Left running: a stage's error surfaces in the log as an unhandled failure.
    RunLevel().Forget();
}

Engine::Task<void> LevelStagesRunner::RunLevel() {
    auto* stages = GetSceneObject().GetComponent<LevelStages>();
    if (!stages) {
        Engine::Log::Error("[LevelStagesRunner]: no LevelStages on " + GetSceneObject().Name() + ".");
        co_return;
    }
    co_await stages->Run();
}

} // namespace Hollowpine::Multiplication::App::Levels
