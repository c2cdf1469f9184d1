#pragma once
// A placeholder stage: completes at once.
#include "Multiplication/App/Levels/LevelStage.h"

namespace Hollowpine::Multiplication::App::Levels {

class EmptyLevelStage : public LevelStage {
public:
    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
