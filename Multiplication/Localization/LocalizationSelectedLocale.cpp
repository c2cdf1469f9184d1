/*
 * Adapts the localization settings to the interface the game state reads, giving out locale codes
 * in place of locales; it keeps no copy, so each call asks the settings anew.
 */
#include "Multiplication/Localization/LocalizationSelectedLocale.h"

#include "Engine/Localization/LocalizationSettings.h"

namespace Hollowpine::Multiplication::Localization {

std::string LocalizationSelectedLocale::SelectedLocaleCode() const {
    return Engine::LocalizationSettings::SelectedLocale().Code();
}

Engine::Observable<std::string> LocalizationSelectedLocale::SelectedLocaleChanged() const {
    return Engine::LocalizationSettings::SelectedLocaleChanged().Select(
        [](const Engine::Locale& locale) { return locale.Code(); });
}

} // namespace Hollowpine::Multiplication::Localization
