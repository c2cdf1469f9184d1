#pragma once
// How the language menu names a locale: its native name in title case, written so
// that the menu's plain text shows it right, and its short code in brackets:
// "Deutsch (de)", "简体中文 (简体)", "Português (Brasil) (pt)".
#include "Engine/Localization/Locale.h"

#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::Localization {

class LocaleExtensions {
  public:
    // The native name of the locale's culture ("français", "简体中文").
    [[nodiscard]] static std::string NativeName(const Engine::Locale& locale);
    // "简体" for "zh-hans", "繁體" for "zh-hant" (any letter case), else the two-letter
    // ISO language code ("pt" for "pt-BR").
    [[nodiscard]] static std::string LocalizedIsoLanaguageCode(const Engine::Locale& locale);
    // The menu label. Arabic is shaped into its joined letter forms and kept in reading
    // order, Hebrew stays as it is: the text renderer lays both out right to left.
    [[nodiscard]] static std::string GetDisplayName(const Engine::Locale& locale);
    // The drop-down option of the locale: its display name.
    [[nodiscard]] static std::string ToDropDownOption(const Engine::Locale& locale);
    // The characters (code points) in reverse order.
    [[nodiscard]] static std::string ReverseString(std::string_view text);
    // The code is exactly "zh-Hant" or "zh-Hans".
    [[nodiscard]] static bool IsChinaFamilyLanguage(const Engine::Locale& locale);
};

} // namespace Hollowpine::Multiplication::Localization
