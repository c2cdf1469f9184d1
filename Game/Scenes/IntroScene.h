#pragma once
// The koala's story, shown on the very first run: a few pages in the places of the
// journey, then the map. While the remote switch allows it, a skip button goes to the
// map at once; Escape goes back to the title.
namespace Hollowpine::Game {

void RegisterIntroScene();

} // namespace Hollowpine::Game
