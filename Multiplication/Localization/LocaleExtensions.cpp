#include "Multiplication/Localization/LocaleExtensions.h"

#include "Engine/Localization/CultureInfo.h"
#include "Engine/Text/RtlShaper.h"
#include "Engine/Text/Utf8.h"

#include <algorithm>

namespace Hollowpine::Multiplication::Localization {

std::string LocaleExtensions::NativeName(const Engine::Locale& locale) {
    return Engine::CultureInfo(locale.Code()).NativeName();
}

std::string LocaleExtensions::LocalizedIsoLanaguageCode(const Engine::Locale& locale) {
    // Lowered for the two comparisons alone; the culture is looked up with the code as it was
    // given.
    const std::string code = Engine::ToLowerAscii(locale.Code());
    if (code == "zh-hans") return "简体";
    if (code == "zh-hant") return "繁體";
    return Engine::CultureInfo(locale.Code()).TwoLetterIsoLanguageName();
}

std::string LocaleExtensions::GetDisplayName(const Engine::Locale& locale) {
    const Engine::CultureInfo culture(locale.Code());
    std::string name = culture.ToTitleCase(culture.NativeName());
    const std::string iso = LocalizedIsoLanaguageCode(locale);
    // The text renderer lays right-to-left runs out itself, so names stay in reading
    // order: Arabic only takes its joined letter forms (shaped, which puts it in drawing
    // order, then turned back), Hebrew stays as it is.
    if (iso == "ar") name = ReverseString(Engine::RtlShaper::Shape(name));
    return name + " (" + iso + ")";
}

std::string LocaleExtensions::ToDropDownOption(const Engine::Locale& locale) { return GetDisplayName(locale); }

std::string LocaleExtensions::ReverseString(std::string_view text) {
    // Decoded to code points first, since reversing the bytes would break multi-byte UTF-8
    // characters.
    std::u32string characters = Engine::Utf8::Decode(text);
    std::reverse(characters.begin(), characters.end());
    return Engine::Utf8::Encode(characters);
}

bool LocaleExtensions::IsChinaFamilyLanguage(const Engine::Locale& locale) {
    return locale.Code() == "zh-Hant" || locale.Code() == "zh-Hans";
}

} // namespace Hollowpine::Multiplication::Localization
