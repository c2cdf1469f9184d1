#pragma once
// The run's localization, set up once right after the first scene has loaded: the
// device selector alone decides the first locale (a tester's language before it),
// the choice is made at once, and the game state follows the selected locale.
#include <string>

namespace Hollowpine::Multiplication::Localization {

class LocalizationStartup {
  public:
    // testerLanguage: the code given with --language, or empty.
    static void InitializeOnLoad(const std::string& testerLanguage);
};

} // namespace Hollowpine::Multiplication::Localization
