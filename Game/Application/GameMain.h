#pragma once

namespace Hollowpine::Game {

// Parses the command line, sets up the run and plays until the window closes.
int GameMain(int argc, char** argv);

} // namespace Hollowpine::Game
