#pragma once
// The container of a level's actions. It plays its child stages like LevelStages,
// but its position lives in a global integer variable, so that the action selection
// and the task stage can see, and set, which action runs. Position p runs the
// configuration's action p - 1; position 0 holds a stage without tasks.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/IStageRunResult.h"

#include <memory>
#include <string>

namespace Hollowpine::Multiplication::App::Levels {

class Actions : public Engine::Component {
  public:
    // The development switch that skips the stage after a wait-for-input stage.
    std::string settingKey = "Development_SkipResolveTaskStage";
    // Editor field: the position of the running action stage (the container's counter).
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> selectedActionIndex;

    // Plays the stages from the position in selectedActionIndex; always ends with
    // StageCompleted. A SkipNextStages leaves 2147483647 in the variable.
    Engine::Task<StageRunResult> Run();

    [[nodiscard]] bool SkipResolveTaskStage() const { return skipResolveTaskStage; }

  protected:
    void Start() override;

  private:
    bool skipResolveTaskStage = false;
};

} // namespace Hollowpine::Multiplication::App::Levels
