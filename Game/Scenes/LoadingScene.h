#pragma once
// The small scene shown while another loads: a progress bar and one of a few pictures.
namespace Hollowpine::Game {

inline constexpr const char* LoadingSceneName = "LoadingProgressScene";
void RegisterLoadingScene();

} // namespace Hollowpine::Game
