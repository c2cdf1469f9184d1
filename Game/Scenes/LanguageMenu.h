#pragma once
// The language menu of the settings and the parents' section: every language of the
// game in its own name, the chosen one stored as the player's choice.
#include "Engine/Core/Math.h"

namespace Engine {
class Dropdown;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Game {

Engine::Dropdown& CreateLanguageMenu(Engine::SceneObject& parent, Engine::Vector2 position);

} // namespace Hollowpine::Game
