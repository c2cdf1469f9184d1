/*
 * Picks the start-up locale by matching language codes against the available locales. A stored
 * code is tried alone; without one, the device languages are turned into codes and tried in order,
 * and English is the last resort in both cases. GetSystemLanguages does the conversion and applies
 * the builds that force a language, without looking at which locales exist; that check is left to
 * GetStartupLocale. InitializeOnLoad has to run before any other selector is added, since it
 * empties the shared selector list.
 */
#include "Multiplication/Localization/DeviceLanguageLocaleSelector.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Localization/LocalizationSettings.h"
#include "Engine/Storage/EncryptedPreferences.h"
#include "Infrastructure/Settings/AppBuildSettings.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace Hollowpine::Multiplication::Localization {
namespace {

// An empty text is blank too, which covers a preference that was never stored. The parameter is
// unsigned char because isspace is undefined for negative values, which UTF-8 bytes can be as
// plain char.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The one available locale with this code, letter case ignored; nullptr for none.
const Engine::Locale* FindSingle(const std::vector<Engine::Locale>& available, const std::string& code) {
    const Engine::Locale* found = nullptr;
    // The loop goes on after a match, so that a second locale with the same code is noticed and
    // fails instead of the list order deciding. The result points into the vector passed in and is
    // valid only as long as that is.
    for (const auto& locale : available) {
        if (!locale.HasCodeIgnoringCase(code)) continue;
        if (found) throw Engine::InvalidOperationException("Sequence contains more than one matching element");
        found = &locale;
    }
    return found;
}

// Chinese without a script is read as Simplified. No other language is folded into a
// neighbour's: a Ukrainian, Belarusian or Catalan child is not shown another country's
// language; without a table of their own they get the next language they ask for, or
// English.
SystemLanguage Fold(SystemLanguage language) {
    return language == SystemLanguage::Chinese ? SystemLanguage::ChineseSimplified : language;
}

} // namespace

// The values follow the field order, and the two build flags are both bool, so swapping them would
// still compile. The flags are fixed here, while the variables are read each time the reader is
// called.
DeviceEnvironment DeviceEnvironment::Current() {
    return {DeviceLanguage::ProcessEnvironment(), Infrastructure::Settings::AppBuildSettings::IsBuildForChina(),
            Infrastructure::Settings::AppBuildSettings::IsBuildForArabic()};
}

void DeviceLanguageLocaleSelector::InitializeOnLoad() {
    auto& selectors = Engine::LocalizationSettings::StartupLocaleSelectors();
    // Drops whatever was registered before. A selector that should come first, such as the command
    // line's, must therefore be installed after this call.
    selectors.clear();
    selectors.push_back(std::make_shared<DeviceLanguageLocaleSelector>());
}

Engine::Locale DeviceLanguageLocaleSelector::GetStartupLocale(const std::vector<Engine::Locale>& availableLocales) {
    const std::string stored = Engine::EncryptedPreferences::GetString(SelectedLocaleCodeKey, "");
    const Engine::Locale* chosen = nullptr;
    // Only a blank preference brings in the device languages. A stored code that no available
    // locale has goes straight to the English fallback below.
    if (IsBlank(stored)) {
        for (const auto& code : GetSystemLanguages(environment_))
            if ((chosen = FindSingle(availableLocales, code))) break;
    } else {
        chosen = FindSingle(availableLocales, stored);
    }
    if (!chosen) chosen = FindSingle(availableLocales, "en");
    // Copied, as chosen points into the caller's vector. If there is no English locale either, the
    // result is an empty Locale, and the log line shows an empty code.
    const Engine::Locale locale = chosen ? *chosen : Engine::Locale();
    Engine::Log::Information("[StartupLocaleSelector]: selected locale: " + locale.Code());
    return locale;
}

std::string DeviceLanguageLocaleSelector::GetSystemLanguage() {
    return GetSystemLanguage(DeviceEnvironment::Current());
}

// The code is not checked against the available locales. A build that forces a language gives its
// code even when no device language is known.
std::string DeviceLanguageLocaleSelector::GetSystemLanguage(const DeviceEnvironment& environment) {
    const auto codes = GetSystemLanguages(environment);
    return codes.empty() ? std::string() : codes.front();
}

std::vector<std::string> DeviceLanguageLocaleSelector::GetSystemLanguages(const DeviceEnvironment& environment) {
    const auto languages = DeviceLanguage::ReadAll(environment.variables);
    const SystemLanguage first = languages.empty() ? SystemLanguage::Unknown : languages.front();
    Engine::Log::Information("[StartupLocaleSelector] Application System Language is " +
                             std::string(ToString(first)));
    // Only the most wanted language counts here: Traditional Chinese in first place gives
    // "zh-hant", anything else, even English or nothing, gives "zh-hans". This test comes first,
    // so it wins if both build flags are set.
    if (environment.isBuildForChina) return {first == SystemLanguage::ChineseTraditional ? "zh-hant" : "zh-hans"};
    if (environment.isBuildForArabic) return {"ar"};
    std::vector<std::string> codes;
    // LANGUAGE="uk:zh" gives "uk" and "zh-hans". ReadAll leaves out Unknown, so no empty code gets
    // into the list.
    for (const auto language : languages)
        codes.push_back(CodeOf(Fold(language)));
    return codes;
}

// Not a plain inverse of the code table in DeviceLanguage: old or variant codes come out as one,
// so "iw" becomes "he" and "nn" becomes "no". A new SystemLanguage value needs a case here, or it
// gives an empty code that names no language.
std::string DeviceLanguageLocaleSelector::CodeOf(SystemLanguage language) {
    switch (language) {
    case SystemLanguage::Afrikaans:
        return "af";
    case SystemLanguage::Arabic:
        return "ar";
    case SystemLanguage::Basque:
        return "eu";
    case SystemLanguage::Belarusian:
        return "be";
    case SystemLanguage::Bulgarian:
        return "bg";
    case SystemLanguage::Catalan:
        return "ca";
    case SystemLanguage::Chinese:
        // GetSystemLanguages folds plain Chinese into Simplified before it asks, so this code is
        // seen only by direct callers of CodeOf.
        return "zh-CN";
    case SystemLanguage::Czech:
        return "cs";
    case SystemLanguage::Danish:
        return "da";
    case SystemLanguage::Dutch:
        return "nl";
    case SystemLanguage::English:
        return "en";
    case SystemLanguage::Estonian:
        return "et";
    case SystemLanguage::ChineseSimplified:
        return "zh-hans";
    case SystemLanguage::ChineseTraditional:
        return "zh-hant";
    case SystemLanguage::Faroese:
        return "fo";
    case SystemLanguage::Finnish:
        return "fi";
    case SystemLanguage::French:
        return "fr";
    case SystemLanguage::German:
        return "de";
    case SystemLanguage::Greek:
        return "el";
    case SystemLanguage::Hebrew:
        return "he";
    case SystemLanguage::Hungarian:
        return "hu";
    case SystemLanguage::Icelandic:
        return "is";
    case SystemLanguage::Indonesian:
        return "id";
    case SystemLanguage::Italian:
        return "it";
    case SystemLanguage::Japanese:
        return "ja";
    case SystemLanguage::Korean:
        return "ko";
    case SystemLanguage::Latvian:
        return "lv";
    case SystemLanguage::Lithuanian:
        return "lt";
    case SystemLanguage::Norwegian:
        return "no";
    case SystemLanguage::Polish:
        return "pl";
    case SystemLanguage::Portuguese:
        return "pt";
    case SystemLanguage::Romanian:
        return "ro";
    case SystemLanguage::Russian:
        return "ru";
    case SystemLanguage::SerboCroatian:
        // The value stands for both "sh" and "hr", and both come out as Croatian.
        return "hr";
    case SystemLanguage::Slovak:
        return "sk";
    case SystemLanguage::Slovenian:
        return "sl";
    case SystemLanguage::Spanish:
        return "es";
    case SystemLanguage::Swedish:
        return "sv";
    case SystemLanguage::Thai:
        return "th";
    case SystemLanguage::Turkish:
        return "tr";
    case SystemLanguage::Ukrainian:
        return "uk";
    case SystemLanguage::Vietnamese:
        return "vi";
    case SystemLanguage::Unknown:
        return "";
    }
    // Reached only by a value outside the cases above.
    return "";
}

} // namespace Hollowpine::Multiplication::Localization
