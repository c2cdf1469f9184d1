/*
 * Turns a JSON document of font family names into the set of families used for drawing text, one
 * list for each key. Load reads the text resource and hands it to FromText, which starts from
 * default-constructed families and replaces a list only when the document gives a non-empty one
 * for it. A fault in one entry therefore costs that list alone, and the caller gets a value
 * instead of an engine exception.
 */
#include "Multiplication/Localization/FontsRegistry.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <utility>
#include <vector>

namespace Hollowpine::Multiplication::Localization {

using App::Problems::Configuration::TextResources;

Engine::FontFamilies FontsRegistry::Load() {
    const std::string source = TextResources::ContentFolder() + "/" + Resource + ".json";
    // Covers the parsing as well as the read; exceptions of other types still reach the caller.
    try {
        return FromText(TextResources::Read(Resource), source);
    } catch (const Engine::Exception& error) {
        Engine::Log::Warning(std::string("[FontsRegistry]: ") + error.what() + "; the built-in fonts are used");
        return {};
    }
}

Engine::FontFamilies FontsRegistry::FromText(std::string_view text, const std::string& source) {
    Engine::FontFamilies families;
    const auto document = Engine::Json::ParseObject(text);
    if (!document) {
        Engine::Log::Warning("[FontsRegistry]: " + source + " is not a JSON object; the built-in fonts are used");
        return families;
    }
    const std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"defaultFont", &families.latin}, {"arabicFont", &families.arabic},  {"hebrewFont", &families.hebrew},
        {"thaiFont", &families.thai},     {"hanFont", &families.cjk},        {"fallbackFonts", &families.fallback}};
    for (const auto& [key, list] : lists) {
        // Read into a fresh vector, so that a failed or partial read leaves the built-in list
        // untouched.
        std::vector<std::string> read;
        if (!Engine::Json::Read(*document, key, read) || read.empty()) {
            Engine::Log::Warning("[FontsRegistry]: " + source + " names no families for '" + key +
                                 "'; the built-in ones are used");
            continue;
        }
        *list = std::move(read);
    }
    return families;
}

} // namespace Hollowpine::Multiplication::Localization
