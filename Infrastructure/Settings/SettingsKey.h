#pragma once
#include <string>

namespace Hollowpine::Infrastructure::Settings {

// The preference key of a settings asset: its own key name, or "settings_" plus
// the asset's name when the key name is empty or white space.
[[nodiscard]] std::string SettingsKey(const std::string& settingsKeyName, const std::string& assetName);

} // namespace Hollowpine::Infrastructure::Settings
