#pragma once
// The last stage of a level: marks the level as completed for the level tracker,
// makes the level it names the active one (never moving the progress backwards;
// saved at once) and loads the next scene, normally the map.
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Multiplication/App/Levels/ISceneLoader.h"
#include "Multiplication/App/Levels/LevelStage.h"

#include <memory>
#include <string>

namespace Hollowpine::Multiplication::App::Levels {

class FinalStage : public LevelStage {
  public:
    // Editor fields.
    std::shared_ptr<ISceneLoader> sceneLoader;
    std::string sceneToLoad;
    std::shared_ptr<Infrastructure::Variables::GlobalBoolVariable> lastRunningLevelCompletedSuccessfully;
    // The level that follows this one, ids counted from 1.
    int nextSectionId = 1;
    int nextLevelId = 1;

    Engine::Task<StageRunResult> Run() override;
};

} // namespace Hollowpine::Multiplication::App::Levels
