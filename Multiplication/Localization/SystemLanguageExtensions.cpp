/*
 * Answers by plain comparison whether a language is served by the translation of a related one.
 */
#include "Multiplication/Localization/SystemLanguageExtensions.h"

namespace Hollowpine::Multiplication::Localization {

bool SystemLanguageExtensions::IsRussianFamilyLanguage(SystemLanguage language) {
    // Russian itself gives false here, as Spanish does below, so callers must test for those two
    // separately.
    return language == SystemLanguage::Belarusian || language == SystemLanguage::Latvian ||
           language == SystemLanguage::Ukrainian;
}

bool SystemLanguageExtensions::IsSpanishFamilyLanguage(SystemLanguage language) {
    return language == SystemLanguage::Catalan;
}

} // namespace Hollowpine::Multiplication::Localization
