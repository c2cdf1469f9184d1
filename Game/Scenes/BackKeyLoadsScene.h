#pragma once
// The back key (Escape) leaves a screen for another scene, once: a second press while the
// next scene loads asks for nothing more. While a dialog is open the key is the dialog's.
#include "Engine/Core/Component.h"

#include <string>

namespace Hollowpine::Game {

class BackKeyLoadsScene : public Engine::Component {
  public:
    // Editor field: the scene the back key goes to.
    std::string sceneName;

  protected:
    void Start() override;

  private:
    bool leaving = false;
};

// The scene that was on screen when `scene` was asked for through the loader every
// screen uses (the loading screen between them does not count), or `fallback` when
// `scene` was entered otherwise, for example as the first scene of a run.
[[nodiscard]] std::string SceneCameFrom(const std::string& scene, const std::string& fallback);

} // namespace Hollowpine::Game
