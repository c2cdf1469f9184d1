#pragma once
// The pause of a scene that plays: the game stops when its window loses the focus or is
// minimised, and on the pause key (Pause or P). Game time and sound stand still (the
// game-running manager) and a panel over everything says so, with one big Continue that
// goes on (Enter, Space and the pause key press it too). The back key keeps doing what
// it does in the scene; the game goes on first, so that it can.
#include "Engine/Core/SceneObject.h"

namespace Engine {
class Button;
class Scene;
} // namespace Engine

namespace Hollowpine::Infrastructure::App::State {
class PauseGame;
}

namespace Hollowpine::Game {

struct PausePanel {
    Engine::SceneObject* canvas = nullptr;  // its own canvas, above the scene's dialogs
    Engine::SceneObject* content = nullptr; // shown only in the pause
    Engine::Button* continueButton = nullptr;
    Infrastructure::App::State::PauseGame* pause = nullptr;
};

// The scene starts in the running state on its first frame (whatever the last scene
// left), and can be paused from then on.
PausePanel AddPausePanel(Engine::Scene& scene);

} // namespace Hollowpine::Game
