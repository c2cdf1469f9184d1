#pragma once
// A whole nested stage container played as one stage of its parent. Its own
// StageCanceled and SkipNextStages act inside it only; when it ends the parent goes
// on with the stage after the sub-level.
#include "Engine/Core/Object.h"
#include "Infrastructure/App/State/ApplicationState.h"
#include "Infrastructure/App/State/ApplicationStateVariable.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Levels {

class LevelStages;

class SubLevel : public LevelStage {
  public:
    // Editor fields.
    Engine::Ref<LevelStages> stages;
    // Announced in stageTypeState while the sub-level runs; both may be empty.
    Infrastructure::App::State::ApplicationStatePtr stageType;
    std::shared_ptr<Infrastructure::App::State::ApplicationStateVariable> stageTypeState;

    // Sets the announced state, then plays the nested container (always StageCompleted).
    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
