#pragma once
// A section's place drawn behind a screen: its landscape filling the canvas, the props
// that stand in it and, where the screen wants it, the section's friend.
#include "Game/Scenes/Places.h"

#include <string>

namespace Engine {
class Image;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Game {

// A picture of the set standing with the centre of its bottom edge at `at`, `height` tall.
Engine::Image& CreateStandingPicture(Engine::SceneObject& parent, const std::string& name, const std::string& path,
                                     Engine::Vector2 at, float height, bool flip = false);

struct SceneryObjects {
    Engine::SceneObject* root = nullptr;
    Engine::Image* landscape = nullptr;
    Engine::Image* friendImage = nullptr; // null without the friend
};

// Builds "Scenery" under `canvas` (a rectangle of the reference size).
SceneryObjects BuildScenery(Engine::SceneObject& canvas, const Place& place, bool withFriend = true,
                            bool withProps = true);

} // namespace Hollowpine::Game
