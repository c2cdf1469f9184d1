#pragma once
// A plain list of every level, one button each, with the purse: where a level ends and
// where a player picks a level to play (until the map takes this place).
namespace Hollowpine::Game {

void RegisterLevelListScene();

} // namespace Hollowpine::Game
