#pragma once
// The names of the scenes of the game's shell, in one place so that every screen that
// leads to another names it the same way. The level scenes are named by LevelSceneName.

namespace Hollowpine::Game {

inline constexpr const char* TitleSceneName = "Title";
inline constexpr const char* IntroSceneName = "Intro";
inline constexpr const char* MapSceneName = "Map";
inline constexpr const char* PhotoAlbumSceneName = "PhotoAlbum";
// Behind the parental gate.
inline constexpr const char* ParentsSceneName = "Parents";

} // namespace Hollowpine::Game
