#pragma once
// The game state's view of the selected locale (its code, and each change of it),
// read from the localization settings.
#include "Multiplication/App/Player/ISelectedLocale.h"

namespace Hollowpine::Multiplication::Localization {

class LocalizationSelectedLocale : public App::Player::ISelectedLocale {
  public:
    [[nodiscard]] std::string SelectedLocaleCode() const override;
    // Only changes: the locale selected when subscribing is not repeated.
    [[nodiscard]] Engine::Observable<std::string> SelectedLocaleChanged() const override;
};

} // namespace Hollowpine::Multiplication::Localization
