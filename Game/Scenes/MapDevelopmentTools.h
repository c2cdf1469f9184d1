#pragma once
// The map's tools of development builds, in a strip at the bottom: set the coins in the
// purse, and jump to any level (the levels before it counted as played). A double tap on
// the hammer in the corner opens and closes them.
namespace Engine {
class SceneObject;
}

namespace Hollowpine::Game {

// The most time between the two taps of the hammer's double tap.
inline constexpr float DoubleTapSeconds = 0.4f;

void BuildMapDevelopmentTools(Engine::SceneObject& canvas);

} // namespace Hollowpine::Game
