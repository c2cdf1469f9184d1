#pragma once
// The map's tools of development builds, in a strip at the bottom: set the coins in the
// purse, and jump to any level (the levels before it counted as played).
namespace Engine {
class SceneObject;
}

namespace Hollowpine::Game {

void BuildMapDevelopmentTools(Engine::SceneObject& canvas);

} // namespace Hollowpine::Game
