#pragma once
// The language families the start-up choice folds into one translation: children
// who speak Belarusian, Latvian or Ukrainian get Russian, Catalan speakers Spanish.
#include "Multiplication/Localization/SystemLanguage.h"

namespace Hollowpine::Multiplication::Localization {

class SystemLanguageExtensions {
  public:
    [[nodiscard]] static bool IsRussianFamilyLanguage(SystemLanguage language);
    [[nodiscard]] static bool IsSpanishFamilyLanguage(SystemLanguage language);
};

} // namespace Hollowpine::Multiplication::Localization
