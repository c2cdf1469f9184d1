#pragma once
// The title: the koala in the first place, the game's name, the start button (the start
// timeline, the mode question at the first start, then the intro or the map) and the
// grown-ups' button to the parents' section behind the gate. Escape asks before the
// game quits.
namespace Hollowpine::Game {

void RegisterTitleScene();

} // namespace Hollowpine::Game
