#pragma once
// One way of choosing the locale a run starts in (the player's stored choice, the
// device language, a tester's override). LocalizationSettings asks its selectors in
// order; the first that answers with a locale decides.
#include "Engine/Localization/Locale.h"

#include <vector>

namespace Engine {

class IStartupLocaleSelector {
  public:
    virtual ~IStartupLocaleSelector() = default;
    // The locale to start in, or an empty locale to leave the choice to the next selector.
    [[nodiscard]] virtual Locale GetStartupLocale(const std::vector<Locale>& availableLocales) = 0;
};

} // namespace Engine
