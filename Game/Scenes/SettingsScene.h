#pragma once
// The parents' settings, reached from the level list: the language menu, every
// language under its own name. Choosing one is stored and every text on the screen
// changes at once. A back button (or Escape) returns to the level list.
namespace Hollowpine::Game {

inline constexpr const char* SettingsSceneName = "Settings";
void RegisterSettingsScene();

} // namespace Hollowpine::Game
