#pragma once
// Tells the game that the last level has been played.
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Levels {

class GameCompletedStage : public LevelStage {
  public:
    // Editor field.
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> gameCompletedVariable;

    // Sets the variable; completes at once.
    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
