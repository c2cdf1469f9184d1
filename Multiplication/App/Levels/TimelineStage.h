#pragma once
// Plays one timeline to its end.
#include "Engine/Core/Object.h"
#include "Multiplication/App/Levels/LevelStage.h"

namespace Engine {
class TimelinePlayer;
}

namespace Hollowpine::Multiplication::App::Levels {

class TimelineStage : public LevelStage {
  public:
    // Editor field: when empty, the timeline player on the stage's own scene object.
    Engine::Ref<Engine::TimelinePlayer> timeline;

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
