#pragma once
// The album of the photos the koala took with each section's friend: one page per
// finished section, turned by a swipe or the arrows, the friends of every section in a
// row below with a star on those already met, and the way back to the map.
namespace Hollowpine::Game {

void RegisterPhotoAlbumScene();

} // namespace Hollowpine::Game
