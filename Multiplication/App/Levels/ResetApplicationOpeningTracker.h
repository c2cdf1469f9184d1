#pragma once
// Sets the count of application starts back to 0 when the running level is the
// active one or lies beyond it; replaying an earlier level changes nothing.
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>

namespace Hollowpine::Multiplication::App::Levels {

class ResetApplicationOpeningTracker : public LevelStage {
  public:
    // The plain preference that counts application starts.
    static constexpr const char* NumberOfOpeningsSettingKeyName = "App.NumberOfOpenings";

    // Editor fields.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentSectionIndex;
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> currentLevelIndex;

    // Completes at once.
    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
