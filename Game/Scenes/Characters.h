#pragma once
// The characters of the scenes as skeletons on a canvas: the koala (dressed in what the
// wardrobe says is worn) and the friend of each place. A character whose skeleton file
// cannot be read is left out (its file has logged the error); the scene goes on.
#include "Engine/Core/Math.h"

#include <string>

namespace Engine {
class SceneObject;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine

namespace Hollowpine::Game::Characters {

struct Character {
    Engine::SceneObject* root = nullptr;                   // centred where asked, as tall as asked
    Engine::Skeletal::SkeletonRenderer* skeleton = nullptr;  // null when the file could not be read
    // Plays an animation on track 0 (a warning names both when the character lacks it).
    void Play(const std::string& animation, bool loop = true) const;
    // Faces left (mirrored) or right.
    void Face(bool right) const;
};

// The koala `height` canvas units tall, centred at `position`, idling; dressed from the
// wardrobe unless `dressed` is false.
Character BuildKoala(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position, float height,
                     bool dressed = true);
// The friend drawn by `picture` ("friends/river"), `height` tall, centred at `position`.
Character BuildFriend(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                      Engine::Vector2 position, float height);

} // namespace Hollowpine::Game::Characters
