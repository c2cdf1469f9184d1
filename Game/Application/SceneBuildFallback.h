#pragma once
// A screen whose building fails must not leave the player on a half-built screen with no
// way out (a broken content file can do that): the run goes to a screen that builds.
#include "Engine/Reactive/Disposable.h"

#include <string>

namespace Hollowpine::Game {

// From now on, a scene whose builder throws is followed at once by a load of
// fallbackScene, with one error in the log naming both. When fallbackScene itself fails
// there is nowhere safer to go: the error says so and nothing more is loaded.
[[nodiscard]] Engine::Disposable FallBackWhenASceneFailsToBuild(std::string fallbackScene);

} // namespace Hollowpine::Game
