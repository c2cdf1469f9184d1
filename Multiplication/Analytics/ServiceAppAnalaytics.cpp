/*
 * Sends a conversion event to the analytics service alone when a listed level starts and is not a
 * replay.
 */
#include "Multiplication/Analytics/ServiceAppAnalaytics.h"

#include "Engine/Services/IAnalyticsService.h"
#include "Multiplication/Configuration/AppConfig.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Analytics {

std::string ServiceAppAnalaytics::Levels::ConversionEventName(const std::string& levelId) {
    std::string name = "level";
    for (char c : levelId)
        if (c != '.') name += c;
    return name;
}

void ServiceAppAnalaytics::Levels::LevelStarted(const std::string& levelId, bool isReplay) {
    if (isReplay) return;
    // The list is read at each start, not kept here.
    const auto& levels = Configuration::AppConfig::Analytics::ConversionLevelsToTrack().Value();
    // Ids are compared with their point, so the list must hold "2.1", not "21".
    if (std::find(levels.begin(), levels.end(), levelId) == levels.end()) return;
    Engine::Analytics::Service().LogEvent(ConversionEventName(levelId));
}

} // namespace Hollowpine::Multiplication::Analytics
