#pragma once
// SDL talks to the session's message bus (screen saver, input methods). Where the session
// has none, libdbus would start one for the game: it looks for dbus-launch along PATH on
// every start, costing start-up time and leaving a daemon behind. This names no bus for
// the game (and what it starts) instead, so libdbus gives up at once.
namespace Hollowpine::Game {

// True when it named no bus (there was none to find); false when the session has one.
bool KeepSessionBusFromLaunching();

} // namespace Hollowpine::Game
