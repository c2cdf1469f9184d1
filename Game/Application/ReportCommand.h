#pragma once
// hollowpine-tables --report FILE.pdf: the parents' report of the player in the data
// folder, printed without opening the game.
#include <string>

namespace Hollowpine::Game {

// 0 when the report was written; 1, with the reason on stderr, when it was not.
[[nodiscard]] int RunReportCommand(const std::string& file, const std::string& dataDir, const std::string& language);

} // namespace Hollowpine::Game
