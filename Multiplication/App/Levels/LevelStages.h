#pragma once
// The stage container: plays the LevelStage components on the direct children of
// its scene object in order, making each the current state of the StateMachine on
// this object while it runs. Game time runs at 1.0 for the stages named "Tutorial"
// and "ResolveTasksStage" and at 1.2 (cut-scenes a little faster) for all others.
#include "Engine/Async/Task.h"
#include "Engine/Core/Component.h"
#include "Multiplication/App/Levels/IStageRunResult.h"

#include <string>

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

protected:
    void Start() override;

private:
    bool skipResolveTaskStage = false;
};

} // namespace Hollowpine::Multiplication::App::Levels
