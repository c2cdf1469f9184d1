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

} // namespace Hollowpine::Game
