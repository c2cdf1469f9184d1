#pragma once
// The run's localization, set up once before the first scene loads (our scenes read
// their texts while they are built): the device selector alone decides the first locale
// (a tester's language before it), the choice is made at once, and the game state and
// the fonts of the Han scripts follow the selected locale.
#include <string>

namespace Hollowpine::Multiplication::Localization {

class LocalizationStartup {
  public:
    // testerLanguage: the code given with --language, or empty.
    static void InitializeOnLoad(const std::string& testerLanguage);
};

} // namespace Hollowpine::Multiplication::Localization
