/*
 * Loads named colours and type sizes from a JSON resource and looks them up by name, with built-in
 * values to fall back on. Game reads the text once per content folder and passes it to FromText,
 * which keeps the entries it can parse. Colour and TypeSize answer from the resulting maps, and
 * Missing logs an unknown name the first time it is asked for. A palette whose file could not be
 * read still answers, with the fallbacks.
 */
#include "Multiplication/UI/Palette.h"

#include "Engine/Core/Exceptions.h"
#include "Engine/Core/Log.h"
#include "Engine/Json/Json.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <charconv>
#include <memory>
#include <optional>

namespace Hollowpine::Multiplication::UI {
namespace {

std::optional<Engine::Color> ParseHex(const std::string& hex) {
    unsigned value = 0;
    // The size is tested before the first character is read; a short form such as #fff is refused.
    if (hex.size() != 7 || hex[0] != '#') return std::nullopt;
    const auto [end, error] = std::from_chars(hex.data() + 1, hex.data() + hex.size(), value, 16);
    // from_chars stops without an error at a character that is no hex digit, so the end is checked
    // too: #12g456 would otherwise pass as 12.
    if (error != std::errc{} || end != hex.data() + hex.size()) return std::nullopt;
    return Engine::Color::Rgb(value);
}

} // namespace

const Palette& Palette::Game() {
    using App::Problems::Configuration::TextResources;
    // One palette per content folder: the tests point the folder elsewhere.
    static std::map<std::string, std::unique_ptr<Palette>> palettes;
    // A folder seen for the first time gets a null pointer here, which marks it as not loaded yet.
    auto& palette = palettes[TextResources::ContentFolder()];
    if (!palette) {
        const std::string source = TextResources::ContentFolder() + "/" + Resource + ".json";
        std::string text;
        try {
            text = TextResources::Read(Resource);
        } catch (const Engine::Exception& error) {
            Engine::Log::Error(std::string("[Palette]: ") + error.what());
        }
        // Stored even after a failed read: the text is then empty, and FromText returns a palette
        // without entries and logs no second error.
        palette = std::make_unique<Palette>(FromText(text, source));
    }
    return *palette;
}

Palette Palette::FromText(std::string_view text, const std::string& source) {
    Palette palette;
    palette.source_ = source;
    const auto document = text.empty() ? std::nullopt : Engine::Json::ParseObject(text);
    if (!document) {
        if (!text.empty()) Engine::Log::Error("[Palette]: " + source + " is not a JSON object");
        return palette;
    }
    std::map<std::string, std::string> named;
    Engine::Json::Read(*document, "colors", named);
    // A colour that does not parse is left out alone; asking for it later gives the fallback.
    for (const auto& [name, hex] : named) {
        if (auto colour = ParseHex(hex))
            palette.colours_[name] = *colour;
        else
            Engine::Log::Warning("[Palette]: " + source + ": the colour '" + name + "' is not #rrggbb: " + hex);
    }
    if (document->contains("type") && (*document)["type"].is_object())
        Engine::Json::Read((*document)["type"], "sizes", palette.sizes_);
    return palette;
}

Engine::Color Palette::Colour(std::string_view name) const {
    if (const auto found = colours_.find(name); found != colours_.end()) return found->second;
    Missing("colour '" + std::string(name) + "'");
    return Ink;
}

float Palette::TypeSize(std::string_view name) const {
    if (const auto found = sizes_.find(name); found != sizes_.end()) return found->second;
    Missing("type size '" + std::string(name) + "'");
    return BodySize;
}

void Palette::Missing(const std::string& what) const {
    // insert tells whether the text is new, so a lookup repeated in every frame warns once per
    // palette.
    if (reported_.insert(what).second) Engine::Log::Warning("[Palette]: " + source_ + " has no " + what);
}

} // namespace Hollowpine::Multiplication::UI
