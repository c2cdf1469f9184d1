#include "Game/Application/GameMain.h"

#include "Engine/Core/Application.h"

namespace Hollowpine::Game {

int GameMain(int, char**) {
    Engine::Application app;
    return app.Run(1);
}

} // namespace Hollowpine::Game
