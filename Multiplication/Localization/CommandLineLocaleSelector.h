#pragma once
// A tester's "--language CODE": the run starts in that locale, whatever the player
// chose before or the device says, and nothing is stored, so the next run without
// the option starts as it would have. A code that no available locale has (letter
// case and '_' for '-' aside) is warned about and leaves the choice to the others.
#include "Engine/Localization/IStartupLocaleSelector.h"

#include <string>
#include <vector>

namespace Hollowpine::Multiplication::Localization {

class CommandLineLocaleSelector : public Engine::IStartupLocaleSelector {
  public:
    explicit CommandLineLocaleSelector(std::string code) : code_(std::move(code)) {}

    [[nodiscard]] Engine::Locale GetStartupLocale(const std::vector<Engine::Locale>& availableLocales) override;

    // Puts a selector for the code in front of the start-up selectors.
    static void Install(std::string code);

  private:
    std::string code_;
};

} // namespace Hollowpine::Multiplication::Localization
