#pragma once
// A cut-scene: plays its timelines one after another, then waits for a tap on the
// proceed button (the timelines show the button).
#include "Engine/Core/Object.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <vector>

namespace Engine {
class Button;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Levels {

class CinematicStage : public LevelStage {
  public:
    // Editor fields.
    Engine::Ref<Engine::Button> proceedButton;
    std::vector<Engine::Ref<Engine::TimelinePlayer>> timelines;

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
