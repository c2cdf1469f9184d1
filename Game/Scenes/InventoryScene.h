#pragma once
// The wardrobe, reached from the map: a tab for each category, the koala in the middle
// wearing the item browsed (arrows or a swipe go to the next one), and one button that
// buys it with coins, puts it on or takes it off; with too few coins the button is
// disabled and says how many are missing. The back button returns to the map.
namespace Hollowpine::Game {

inline constexpr const char* InventorySceneName = "Inventory";

void RegisterInventoryScene();

} // namespace Hollowpine::Game
