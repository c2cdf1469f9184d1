#pragma once
// The levels a mixer's exposed parameters had when the game first read them, kept
// for as long as the mixer lives. The mixer is shared by every scene while audio
// managers come and go with theirs, so a manager created later would otherwise
// take a level set by an earlier one (such as -80 dB for switched-off music) for
// the authored maximum, and the group could never be heard again.
#include "Engine/Audio/AudioMixer.h"

#include <memory>
#include <optional>
#include <string_view>

namespace Hollowpine::Infrastructure::Audio {

class AuthoredMixerLevels {
  public:
    // The authored level of a parameter: read from the mixer the first time it is
    // asked for, remembered afterwards. Empty for a parameter the mixer does not expose.
    [[nodiscard]] static std::optional<float> Get(const std::shared_ptr<Engine::AudioMixer>& mixer,
                                                  std::string_view parameterName);
    // Forgets everything (a new run, tests).
    static void Clear();
};

} // namespace Hollowpine::Infrastructure::Audio
