#pragma once
// Marks a whole multiplication row as studied when a level introduces it: on the
// active level, or on any level of another section than the active one.
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/LevelStage.h"
#include "Multiplication/App/Problems/GameMode.h"

#include <memory>
#include <vector>

namespace Hollowpine::Multiplication::App::Levels {

class UpdateStatisticsStage : public LevelStage {
public:
    // Editor fields.
    int multiplier = 0;
    int maxMultiplier = 12;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;
    std::vector<GameMode> supportedGameModes;

    [[nodiscard]] int CurrentSectionId() const { return currentSectionIndex->Value() + 1; }
    [[nodiscard]] int CurrentLevelId() const { return currentLevelIndex->Value() + 1; }

    // Completes at once.
    Engine::Task<StageRunResult> Run() override;

private:
    void MarkRow();
};

} // namespace Hollowpine::Multiplication::App::Levels
