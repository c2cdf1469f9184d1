#pragma once
#include <string>

namespace Hollowpine::Game {

// The folder of the player's data: the given one, or $XDG_DATA_HOME/hollowpine-tables
// (~/.local/share/hollowpine-tables when unset). Created when missing; throws with
// the reason when it cannot be.
[[nodiscard]] std::string ResolveDataFolder(const std::string& requested);

} // namespace Hollowpine::Game
