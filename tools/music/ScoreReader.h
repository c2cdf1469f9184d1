#pragma once
// Reads our note data (JSON, described in Content/Music/README.md) into a Score. The
// reading is strict, unlike the game's own records: a misspelt key, a bar that does not
// add up or a pitch out of range is a mistake in the music, so it stops the build with
// Engine::FormatException naming the track, the bar and the word.
#include "tools/music/Score.h"

#include <string_view>

namespace Hollowpine::Tools::Music {

class ScoreReader {
  public:
    [[nodiscard]] static Score Read(std::string_view jsonText);
};

} // namespace Hollowpine::Tools::Music
