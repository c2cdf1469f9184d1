#include "Engine/Render/GlProbe.h"
#include "Game/Application/GameMain.h"

int main(int argc, char** argv) {
    // The game started again to find out how this display's GL draws (see GlProbe).
    if (Engine::GlProbe::IsProbeRun(argc, argv)) return Engine::GlProbe::Run();
    return Hollowpine::Game::GameMain(argc, argv);
}
