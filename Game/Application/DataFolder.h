#pragma once
#include <string>

namespace Hollowpine::Game {

// The folder of the player's data: the given one, or $XDG_DATA_HOME/hollowpine-tables
// (~/.local/share/hollowpine-tables when unset). Created owner-only (0700) when missing
// and create is true; throws with the reason when it cannot be, or when it is missing
// and create is false.
[[nodiscard]] std::string ResolveDataFolder(const std::string& requested, bool create = true);

// Makes the data folder and every folder in it 0700 and every file in it 0600, as the
// game makes them: files left by older versions or copied in by hand are tightened,
// with a warning in the log.
void SecureDataFolder(const std::string& folder);

} // namespace Hollowpine::Game
