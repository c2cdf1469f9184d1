#pragma once
// Plays its start timelines, waits until the child touches one of the touchable
// objects (the first touch on any of them counts), then plays its stop timelines.
#include "Engine/Core/Object.h"
#include "Multiplication/App/Levels/IWaitForUserInputStage.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <vector>

namespace Engine {
class Collider2D;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Levels {

class WaitForUserInputStage : public LevelStage, public IWaitForUserInputStage {
  public:
    // Editor fields.
    std::vector<Engine::Ref<Engine::Collider2D>> touchableSceneObjects;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> onStartTimelines;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> onStopTimelines;

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
