#pragma once
// Events for the analytics service alone: no id, no log line, no event channel.
#include <string>

namespace Hollowpine::Multiplication::Analytics {

class ServiceAppAnalaytics {
public:
    class Levels {
    public:
        // The conversion event "level" + the level id without its point (2.1 gives
        // "level21"), for a first play of a level listed in the remote conversion list.
        static void LevelStarted(const std::string& levelId, bool isReplay);
        [[nodiscard]] static std::string ConversionEventName(const std::string& levelId);
    };
};

} // namespace Hollowpine::Multiplication::Analytics
