#pragma once
// The stage container: plays the LevelStage components on the direct children of
// its scene object in order, making each the current state of the StateMachine on
// this object while it runs. Game time runs at 1.0 for the stages named "Tutorial"
// and "ResolveTasksStage" and at 1.2 (cut-scenes a little faster) for all others.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/App/Levels/IStageRunResult.h"

#include <string>
#include <vector>

namespace Hollowpine::Multiplication::App::Levels {

class LevelStage;

class LevelStages : public Engine::Component {
  public:
    static constexpr float NormalTimeScale = 1.0f;
    static constexpr float CinematicTimeScale = 1.2f;

    // The development switch that skips the stage after a wait-for-input stage.
    std::string settingKey = "Development_SkipResolveTaskStage";

    // Plays the stages from the first; always ends with StageCompleted. A stage's
    // error ends the run with that error.
    Engine::Task<StageRunResult> Run();

    [[nodiscard]] bool SkipResolveTaskStage() const { return skipResolveTaskStage; }
    // The time scale a stage on an object of this name runs at.
    [[nodiscard]] static float TimeScaleFor(const std::string& stageObjectName);
    // The stages of a container: every LevelStage below it, inactive ones included, in
    // hierarchy order, keeping those whose scene object is a direct child of it.
    [[nodiscard]] static std::vector<Engine::Ref<LevelStage>> CollectStages(const Engine::SceneObject& container);
    // Makes the stage current the way a container does before running it: sets the time
    // scale for its name and Set()s the State on its scene object.
    static void EnterStage(LevelStage& stage, const std::string& containerName);

  protected:
    void Start() override;

  private:
    bool skipResolveTaskStage = false;
};

} // namespace Hollowpine::Multiplication::App::Levels
