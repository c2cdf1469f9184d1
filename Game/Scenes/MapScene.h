#pragma once
// The map of the journey: every section of the running game mode as its own place, read
// from its file under Content/Map (the landscape and props, the friend, the road and one
// point per level, the title), the koala's marker on the active level, arrows and
// swipes between the places, the way to the photo album and back.
#include <optional>

namespace Engine {
class Scene;
}

namespace Hollowpine::Game {

struct MapSceneOptions {
    // Shows this section (counted from 1) at once instead of the progress's, without a
    // walk or a slide: a still picture of one place (the content check renders them).
    std::optional<int> stillSection;
};

void BuildMapScene(Engine::Scene& scene, const MapSceneOptions& options = {});
void RegisterMapScene();

} // namespace Hollowpine::Game
