#pragma once
// The parents' section, behind the parental gate: the game mode and the own choice of
// numbers, the sound and music switches, the language, a mail to support, the links,
// the credits, and the place where the statistics will stand. The back button (or
// Escape) returns to the title screen.
namespace Hollowpine::Game {

void RegisterParentsScene();

} // namespace Hollowpine::Game
