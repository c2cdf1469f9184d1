#pragma once
// The characters of the scenes as skeletons on a canvas: the koala (dressed in what the
// wardrobe says is worn) and the friend of each place. A character whose skeleton file
// cannot be read is left out (its file has logged the error); the scene goes on.
#include "Engine/Core/Math.h"

#include <memory>
#include <string>

namespace Engine {
class SceneObject;
class TimelinePlayer;
namespace Skeletal {
class SkeletonRenderer;
}
} // namespace Engine
namespace Hollowpine::Infrastructure::Variables {
class GlobalIntegerVariable;
}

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
// The koala as sprites of the world: a child of `holder` (which keeps its place and its
// colliders), `height` world units tall and centred on the holder, idling; dressed from
// the wardrobe unless `dressed` is false. Its parts are drawn from `sortingOrder` up.
Character BuildWorldKoala(Engine::SceneObject& holder, float height, int sortingOrder = 0, bool dressed = true);
// The friend drawn by `picture` ("friends/river"), `height` tall, centred at `position`.
Character BuildFriend(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                      Engine::Vector2 position, float height);

// The friend standing with the middle of its feet at `at` (as the place's picture of it
// stood), facing left when `flip`.
Character BuildStandingFriend(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                              Engine::Vector2 at, float height, bool flip);

// The koala is happy when a task is solved (the task progress goes up) and sad when a
// life is lost, then goes back to idling.
void ReactToAnswers(const Character& koala, std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> progress,
                    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> lives);

// Plays `animation` on the character whenever the state the component sits on is
// entered (a celebration), then goes back to idling.
void PlayOnStateEnter(Engine::SceneObject& state, const Character& character, const std::string& animation);

// The opening of a cut-scene: the koala walks in from `from` to `to` and waves while the
// friend waves back and the koala looks at it. A timeline player under `holder`.
Engine::TimelinePlayer& WalkInTimeline(Engine::SceneObject& holder, const Character& koala, Engine::Vector2 from,
                                       Engine::Vector2 to, const Character& friendCharacter);

// The koala leans towards `target` (the task board) whenever it is shown.
void LookAt(const Character& koala, Engine::SceneObject& target);

} // namespace Hollowpine::Game::Characters
