#pragma once
// Starts the level: on the first frame, runs the LevelStages on its own scene object.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"

namespace Hollowpine::Multiplication::App::Levels {

class LevelStagesRunner : public Engine::Component {
protected:
    void Start() override;

private:
    Engine::Task<void> RunLevel();
};

} // namespace Hollowpine::Multiplication::App::Levels
