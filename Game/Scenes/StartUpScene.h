#pragma once

namespace Hollowpine::Game {

// The first scene of every run.
inline constexpr const char* StartUpSceneName = "StartUp";
void RegisterStartUpScene();

} // namespace Hollowpine::Game
