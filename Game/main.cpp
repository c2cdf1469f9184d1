#include "Game/Application/GameMain.h"

int main(int argc, char** argv) { return Hollowpine::Game::GameMain(argc, argv); }
