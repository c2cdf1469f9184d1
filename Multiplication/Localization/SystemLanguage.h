#pragma once
// The languages a device can report, as the start-up choice of locale knows them.
// Unknown stands for a device language outside this list.
#include <string_view>

namespace Hollowpine::Multiplication::Localization {

enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Unknown,
};

// The language's name as the logs write it ("ChineseSimplified").
[[nodiscard]] std::string_view ToString(SystemLanguage language);

} // namespace Hollowpine::Multiplication::Localization
