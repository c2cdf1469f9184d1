#pragma once
// Which theme a scene plays: on the scene's first frame the music player is asked for
// it. The theme runs on across scene loads until a scene asks for another, so a scene
// without one (the loading screen) keeps the music that plays.
#include "Engine/Core/Component.h"
#include "Engine/Core/SceneObject.h"

#include <string>

namespace Hollowpine::Infrastructure::Audio {

class SceneMusic : public Engine::Component {
  public:
    // Editor fields: the theme's name (Music/<name>.ogg), and the one played instead when
    // no theme has started yet in this run, the game's opening (empty: none).
    std::string theme;
    std::string openingTheme;

    // Puts the scene's music on one of its objects: the one line a scene builder needs.
    static SceneMusic& Add(Engine::SceneObject& object, std::string theme, std::string openingTheme = {});

  protected:
    void Start() override;
};

} // namespace Hollowpine::Infrastructure::Audio
