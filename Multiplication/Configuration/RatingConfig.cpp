/*
 * Provides the two remote values behind the review prompts and assembles the default level table
 * as JSON text, with rows chosen by the store the build is for. The table stays plain text here
 * and is not parsed.
 */
#include "Multiplication/Configuration/RatingConfig.h"

#include "Infrastructure/Settings/AppBuildSettings.h"

#include <utility>
#include <vector>

namespace Hollowpine::Multiplication::Configuration {

RemoteConfigIntProperty& RatingConfig::RateUsRateLimit() {
    static RemoteConfigIntProperty property("RateUs.RateLimitInHours", 48);
    return property;
}

RemoteConfigStringProperty& RatingConfig::LevelsToShowRateUsDialogAsString() {
    static RemoteConfigStringProperty property("RateUs.LevelsToShowRateUsDialog3", DefaultLevelsToShowRateUsDialogText());
    return property;
}

void RatingConfig::UpdateValuesFromConfig(Engine::EventProperties& changes) {
    RateUsRateLimit().RealodValueFormConfig(changes);
    LevelsToShowRateUsDialogAsString().RealodValueFormConfig(changes);
}

std::string RatingConfig::DefaultLevelsToShowRateUsDialogText() {
    using Infrastructure::Settings::AppBuildSettings;
    using Entry = std::pair<const char*, const char*>;
    // The Apple build asks at five levels, each time with "Native". Google Play has "Native" at
    // 2.1 and "Custom" afterwards, other builds have "Custom" throughout, and neither of these has
    // a 7.1 row.
    std::vector<Entry> table;
    if (AppBuildSettings::IsAppleAppStore())
        table = {{"2.1", "Native"}, {"2.6", "Native"}, {"4.1", "Native"}, {"7.1", "Native"}, {"9.1", "Native"}};
    else if (AppBuildSettings::IsGooglePlayStore())
        table = {{"2.1", "Native"}, {"2.6", "Custom"}, {"4.1", "Custom"}, {"9.1", "Custom"}};
    else
        table = {{"2.1", "Custom"}, {"2.6", "Custom"}, {"4.1", "Custom"}, {"9.1", "Custom"}};
    std::string text = "{\"LevelConfigs\":[";
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The comma goes in front of every row but the first, since JSON allows none after the
        // last.
        if (i) text += ",";
        text += std::string("{\"LevelId\":\"") + table[i].first + "\",\"DialogType\":\"" + table[i].second + "\"}";
    }
    return text + "]}";
}

} // namespace Hollowpine::Multiplication::Configuration
