#pragma once
// A plain list of every level, one button each, with the purse: where a level ends and
// where a player picks a level to play (until the map takes this place).
namespace Engine {
class Scene;
}

namespace Hollowpine::Game {

void RegisterLevelListScene();
// Builds the list into `scene` (it also stands in for the map while there is none).
void BuildLevelListScene(Engine::Scene& scene);

} // namespace Hollowpine::Game
