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

    // The run plays in a tester's language: what belongs to the player's own language
    // (the numbers format and its first-start question) is used as stored, never written.
    [[nodiscard]] static bool LanguageIsForThisRunOnly();
    static void SetLanguageIsForThisRunOnly(bool forThisRunOnly);
};

} // namespace Hollowpine::Multiplication::Localization
