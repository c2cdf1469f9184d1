/*
 * Turns the locale environment variables into the languages a desktop asks for. ReadAll finds the
 * locale variable that counts, splits the preference list and hands each entry to FromLocaleName,
 * which cuts a name down to its language subtag and looks that up; Chinese is decided by its
 * script or region instead. Names that cannot be read become Unknown and ReadAll drops them, so
 * its callers get an empty list rather than an Unknown entry. Variables are read through the
 * function passed in, and nothing but the constant code table outlives a call.
 */
#include "Multiplication/Localization/DeviceLanguage.h"

#include "Engine/Localization/Locale.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace Hollowpine::Multiplication::Localization {
namespace {

bool IsAsciiLetters(std::string_view text) {
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return !text.empty();
}

// The codeset and modifier are cut off before comparing, so "C.UTF-8" counts as C. Letter case
// matters here.
bool IsCLocale(std::string_view name) {
    const auto base = name.substr(0, name.find_first_of(".@"));
    return base == "C" || base == "POSIX";
}

// Gives at least one part, even for an empty text, which is why FromLocaleName may read subtags[0]
// unchecked. Empty parts are kept: "de::fr" gives "de", "" and "fr". The parts are views into the
// text, so the text has to outlive them.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// ISO 639 codes (with the old ones some systems still use) of the languages known here.
SystemLanguage FromLanguageCode(const std::string& code) {
    // Keys are lower case, so the caller lowers the code first. Several codes may share one
    // language: "nb", "nn" and "no" are all Norwegian.
    static const std::map<std::string, SystemLanguage> languages{
        {"af", SystemLanguage::Afrikaans},
        {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},
        {"ca", SystemLanguage::Catalan},
        {"zh", SystemLanguage::Chinese},
        {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},
        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},
        {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},
        {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},
        {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},
        {"mo", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},
        // Croatian (and the old joint code). Serbian and Bosnian are languages of their own
        // that the game has no table for: a Serbian desktop is not shown Croatian.
        {"sh", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    const auto found = languages.find(code);
    return found == languages.end() ? SystemLanguage::Unknown : found->second;
}

SystemLanguage ChineseOf(const std::vector<std::string_view>& subtags) {
    // Starts behind "zh" itself. The first subtag that decides wins, and as a script stands before
    // the region, "zh-Hans-HK" is Simplified although "hk" alone would give Traditional. Here "mo"
    // is a region, not the language code of the table above.
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        const std::string tag = Engine::ToLowerAscii(subtags[i]);
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return SystemLanguage::ChineseTraditional;
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return SystemLanguage::ChineseSimplified;
    }
    return SystemLanguage::Chinese;
}

} // namespace

SystemLanguage DeviceLanguage::FromLocaleName(std::string_view name) {
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string_view::npos) return SystemLanguage::Unknown;
    // The check above guarantees a character that is not blank, so the last one exists too and the
    // length is at least 1.
    name = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    if (IsCLocale(name)) return SystemLanguage::Unknown;
    // language[_territory][.codeset][@modifier], or a BCP 47 tag with '-'.
    const auto subtags = Split(name.substr(0, name.find_first_of(".@")), "_-");
    // Three-letter codes pass this shape check, but the table holds two-letter ones only, so they
    // end as Unknown as well.
    if (subtags[0].size() < 2 || subtags[0].size() > 3 || !IsAsciiLetters(subtags[0])) return SystemLanguage::Unknown;
    const std::string language = Engine::ToLowerAscii(subtags[0]);
    if (language == "zh") return ChineseOf(subtags);
    return FromLanguageCode(language);
}

std::vector<SystemLanguage> DeviceLanguage::ReadAll(const EnvironmentReader& environment) {
    std::optional<std::string> locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        auto value = environment ? environment(variable) : std::nullopt;
        // A variable that is set but empty is passed over like an unset one: with LC_ALL="" and
        // LANG="de_DE.UTF-8" the locale is the German one.
        if (value && !value->empty()) {
            locale = std::move(value);
            break;
        }
    }
    std::vector<SystemLanguage> languages;
    // With no locale variable set at all, LANGUAGE is still read; only an explicit C or POSIX
    // locale shuts it out.
    if (!locale || !IsCLocale(*locale)) {
        if (auto preferences = environment ? environment("LANGUAGE") : std::nullopt) {
            for (const auto entry : Split(*preferences, ":")) {
                const auto language = FromLocaleName(entry);
                // Regions are gone by now, so "pt_BR:pt:en" gives Portuguese once, then English.
                // The first mention keeps its place in the order.
                if (language != SystemLanguage::Unknown &&
                    std::find(languages.begin(), languages.end(), language) == languages.end())
                    languages.push_back(language);
            }
        }
    }
    // Reached with a C locale too, where FromLocaleName gives Unknown and the list stays empty.
    if (languages.empty() && locale) {
        const auto language = FromLocaleName(*locale);
        if (language != SystemLanguage::Unknown) languages.push_back(language);
    }
    return languages;
}

SystemLanguage DeviceLanguage::Read(const EnvironmentReader& environment) {
    const auto languages = ReadAll(environment);
    return languages.empty() ? SystemLanguage::Unknown : languages.front();
}

EnvironmentReader DeviceLanguage::ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        // The value is copied into a string at once, because a later change of the environment may
        // invalidate the pointer getenv returns.
        const char* value = std::getenv(name);
        if (value == nullptr) return std::nullopt;
        return std::string(value);
    };
}

} // namespace Hollowpine::Multiplication::Localization
