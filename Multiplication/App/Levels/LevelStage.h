#pragma once
// One step of a level: a component on a direct child of a stage container, next
// to the State that makes it current. Only a container calls Run().
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/App/Levels/IStageRunResult.h"

namespace Hollowpine::Multiplication::App::Levels {

class LevelStage : public Engine::Component {
public:
    // Runs the stage to its end; the result tells the container where to go next.
    virtual Engine::Task<StageRunResult> Run() = 0;
};

} // namespace Hollowpine::Multiplication::App::Levels
