#pragma once
// The tutorial of a level: starts the tutorial timeline (the Eastern Arabic one when
// that numbers format is on and such a timeline is set), plays the proceed button's
// timeline and waits for a tap on the button. A tap made while the button's timeline
// still plays is kept. Does nothing in the game modes not listed.
#include "Engine/Core/Object.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/LevelStage.h"
#include "Multiplication/App/Problems/GameMode.h"

#include <memory>
#include <vector>

namespace Engine {
class Button;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Levels {

class TutorialStage : public LevelStage {
  public:
    // Editor fields.
    Engine::Ref<Engine::TimelinePlayer> tutorialTimeline;
    Engine::Ref<Engine::TimelinePlayer> arabicNumbersTutorialTimeline; // may be empty
    Engine::Ref<Engine::TimelinePlayer> proceedButtonTimeline;
    Engine::Ref<Engine::Button> proceedButton;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;
    std::vector<GameMode> supportedGameModes;

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
