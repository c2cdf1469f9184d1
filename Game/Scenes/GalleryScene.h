#pragma once
// A showcase of the engine's pieces: every widget, a world sprite, text in several
// scripts, particles and a sound on a tap. Used to check the look at any window size.

namespace Hollowpine::Game {

inline constexpr const char* GallerySceneName = "Gallery";
void RegisterGalleryScene();

} // namespace Hollowpine::Game
