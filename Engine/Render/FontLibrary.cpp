#include "Engine/Render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

std::string LanguageFor(Script script) {
    switch (script) {
    case Script::Arabic: return "ar";
    case Script::Hebrew: return "he";
    case Script::Cjk: return "zh-cn";
    default: return {};
    }
}

} // namespace

FontLibrary::FontLibrary(FontFamilies families, std::size_t openFontCapacity)
    : families_(std::move(families)), capacity_(std::max<std::size_t>(openFontCapacity, 1)) {}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit (ttf_ is destroyed after this body).
    openIndex_.clear();
    open_.clear();
}

const std::vector<std::string>& FontLibrary::FamiliesFor(Script script) const {
    switch (script) {
    case Script::Arabic: return families_.arabic;
    case Script::Hebrew: return families_.hebrew;
    case Script::Cjk: return families_.cjk;
    default: return families_.latin;
    }
}

std::optional<FontFace> FontLibrary::FindFamily(const std::string& family, FontWeight weight, const std::string& language) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight == FontWeight::Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    if (!language.empty()) FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(language.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    // fontconfig always answers with something; accept it only if it is the family asked for.
    std::optional<FontFace> face;
    FcChar8* matched = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(matched), family.c_str()) != 0) continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) break;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        int faceWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &faceWeight);
        face = FontFace{reinterpret_cast<const char*>(file), index, family, faceWeight >= FC_WEIGHT_DEMIBOLD};
        break;
    }
    FcPatternDestroy(match);
    return face;
}

std::optional<FontFace> FontLibrary::Find(Script script, FontWeight weight) {
    const std::string key = std::string(ToString(script)) + (weight == FontWeight::Bold ? "/bold" : "/regular");
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second;

    std::optional<FontFace> face;
    for (const std::string& family : FamiliesFor(script)) {
        if ((face = FindFamily(family, weight, LanguageFor(script)))) break;
    }
    if (!face && &FamiliesFor(script) != &families_.latin) {
        for (const std::string& family : families_.latin) {
            if ((face = FindFamily(family, weight))) break;
        }
    }
    if (!face) Log::Warning("[FontLibrary]: no installed font for " + std::string(ToString(script)) + " text");
    faces_[key] = face;
    return face;
}

std::shared_ptr<TTF_Font> FontLibrary::Open(Script script, int pixelSize, FontWeight weight) {
    const std::optional<FontFace> face = Find(script, weight);
    if (!face || pixelSize <= 0) return nullptr;
    const std::string key = face->path + '#' + std::to_string(face->index) + '@' + std::to_string(pixelSize) +
                            (weight == FontWeight::Bold ? "b" : "");
    if (const auto found = openIndex_.find(key); found != openIndex_.end()) {
        open_.splice(open_.begin(), open_, found->second);
        return found->second->font;
    }
    TTF_Font* raw = TTF_OpenFontIndex(face->path.c_str(), pixelSize, face->index);
    if (!raw) {
        Log::Warning("[FontLibrary]: cannot open '" + face->path + "': " + TTF_GetError());
        return nullptr;
    }
    if (weight == FontWeight::Bold && !face->bold) TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
    // Shaped text arrives in drawing order; the font must not reorder it again.
    TTF_SetFontDirection(raw, TTF_DIRECTION_LTR);
    std::shared_ptr<TTF_Font> font(raw, [](TTF_Font* f) { TTF_CloseFont(f); });
    open_.push_front({key, font});
    openIndex_[key] = open_.begin();
    while (open_.size() > capacity_) {
        openIndex_.erase(open_.back().key);
        open_.pop_back();
    }
    return font;
}

} // namespace Engine
