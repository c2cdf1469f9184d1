#pragma once
// The scene of every level, built from the level configuration of the current game
// mode: the stages (cut-scene, tutorial and statistics stage where a row is introduced,
// the actions with their task stages and candies, the photo at the end of a section and
// the final stage), the task panel and the koala.
#include "Game/Scenes/LevelScenePlan.h"

#include <string>

namespace Engine {
class Scene;
}

namespace Hollowpine::Game {

// The list of levels the final stage returns to.
inline constexpr const char* LevelListSceneName = "LevelList";

// Registers a scene "Level<S.L>" for every level of the current mode's configuration.
void RegisterLevelScenes();
// Builds the scene of the planned level into `scene`.
void BuildLevelScene(Engine::Scene& scene, const LevelScenePlan& plan);

} // namespace Hollowpine::Game
