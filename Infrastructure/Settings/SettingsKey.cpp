/*
 * Chooses the preference key for a settings asset.
 */
#include "Infrastructure/Settings/SettingsKey.h"

#include <algorithm>
#include <cctype>

namespace Hollowpine::Infrastructure::Settings {

std::string SettingsKey(const std::string& settingsKeyName, const std::string& assetName) {
    // all_of is true for an empty range, so an empty name counts as blank without a separate test.
    const bool blank = std::all_of(settingsKeyName.begin(), settingsKeyName.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    return blank ? "settings_" + assetName : settingsKeyName;
}

} // namespace Hollowpine::Infrastructure::Settings
