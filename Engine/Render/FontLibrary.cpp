/*
 * Picks installed fonts through fontconfig, opens them with SDL_ttf and caches both results. A
 * request goes from Open or OpenFallback through the face lookup, which tries candidate families
 * in order, to OpenFace, which returns a shared handle. Lookup answers stay in faces_, while open_
 * holds the open faces, most recently used first, with openIndex_ pointing into it. One font
 * object serves all pixel sizes of a face, so a handle's size changes when the same face is
 * requested at another size; call UseSize before drawing with a handle kept from earlier.
 */
#include "Engine/Render/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cctype>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// The function-local static is built on first use, so the setting also works during another file's
// static initialisation.
std::string& TextLanguageSetting() {
    static std::string language;
    return language;
}

// The unsigned char parameter matters: passing a negative char to std::tolower is undefined.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StartsWith(const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; }

enum class HanStyle { Simplified, Traditional, Japanese, Korean };

// Japanese and Korean need the bare code or a separator after it, so "jav" is not taken for
// Japanese. "zh_TW" is lowered to "zh_tw", contains "tw" and gives Traditional; "zh-CN", an empty
// tag and unrelated languages end as Simplified.
HanStyle HanStyleOf(const std::string& language) {
    const std::string tag = Lowered(language);
    if (tag == "ja" || StartsWith(tag, "ja-") || StartsWith(tag, "ja_")) return HanStyle::Japanese;
    if (tag == "ko" || StartsWith(tag, "ko-") || StartsWith(tag, "ko_")) return HanStyle::Korean;
    if (StartsWith(tag, "zh") && (tag.find("hant") != std::string::npos || tag.find("tw") != std::string::npos ||
                                  tag.find("hk") != std::string::npos || tag.find("mo") != std::string::npos)) {
        return HanStyle::Traditional;
    }
    return HanStyle::Simplified;
}

// An empty result makes FindFamily leave the language out of its pattern.
std::string LanguageFor(Script script) {
    switch (script) {
    case Script::Arabic: return "ar";
    case Script::Hebrew: return "he";
    case Script::Thai: return "th";
    case Script::Cjk: return FontLibrary::CjkFontconfigLanguage(FontLibrary::TextLanguage());
    default: return {};
    }
}

// The scripts whose fonts make up the start of the fallback chain, in order.
constexpr Script ChainScripts[] = {Script::Latin, Script::Arabic, Script::Hebrew, Script::Thai, Script::Cjk};

} // namespace

// No cache needs clearing here: Find puts the Han language into its Cjk key, so the next lookup
// uses the new setting. Handles already given out keep their old face.
void FontLibrary::SetTextLanguage(std::string language) { TextLanguageSetting() = std::move(language); }

const std::string& FontLibrary::TextLanguage() { return TextLanguageSetting(); }

std::string FontLibrary::CjkFamilyFor(const std::string& language) {
    switch (HanStyleOf(language)) {
    case HanStyle::Traditional: return "Noto Sans CJK TC";
    case HanStyle::Japanese: return "Noto Sans CJK JP";
    case HanStyle::Korean: return "Noto Sans CJK KR";
    case HanStyle::Simplified: break;
    }
    return "Noto Sans CJK SC";
}

// Uses the same classification as CjkFamilyFor, so the family and the language asked of fontconfig
// agree.
std::string FontLibrary::CjkFontconfigLanguage(const std::string& language) {
    switch (HanStyleOf(language)) {
    case HanStyle::Traditional: return "zh-tw";
    case HanStyle::Japanese: return "ja";
    case HanStyle::Korean: return "ko";
    case HanStyle::Simplified: break;
    }
    return "zh-cn";
}

// At least one face must fit; with 0, the eviction loop in OpenFace would drop each face as soon
// as it was added.
FontLibrary::FontLibrary(FontFamilies families, std::size_t openFontCapacity)
    : families_(std::move(families)), capacity_(std::max<std::size_t>(openFontCapacity, 1)) {}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit (ttf_ is destroyed after this body).
    openIndex_.clear();
    // Closes only faces that no caller still holds, so callers must release their handles before
    // the library is destroyed.
    open_.clear();
    states_.clear();
}

std::vector<std::string> FontLibrary::FamiliesFor(Script script) const {
    switch (script) {
    case Script::Arabic: return families_.arabic;
    case Script::Hebrew: return families_.hebrew;
    case Script::Thai: return families_.thai;
    case Script::Cjk: {
        // The family for the current text language comes before the configured ones, so it wins
        // whenever it is installed.
        std::vector<std::string> families = {CjkFamilyFor(TextLanguage())};
        families.insert(families.end(), families_.cjk.begin(), families_.cjk.end());
        return families;
    }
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
    // FcFontMatch expects a pattern that has been through both substitutions.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    // fontconfig always answers with something; accept it only if it is the family asked for.
    std::optional<FontFace> face;
    FcChar8* matched = nullptr;
    // A font can carry several family names, for instance in different languages, so each is
    // compared, ignoring case.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matched) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(matched), family.c_str()) != 0) continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) break;
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        int faceWeight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &faceWeight);
        // Records the weight actually found: a bold request answered by a medium face gets false
        // here, and OpenFace then emboldens it.
        face = FontFace{reinterpret_cast<const char*>(file), index, family, faceWeight >= FC_WEIGHT_DEMIBOLD};
        break;
    }
    // The matched strings belong to this pattern, so the path must be copied into the face before
    // this.
    FcPatternDestroy(match);
    return face;
}

std::optional<FontFace> FontLibrary::Find(Script script, FontWeight weight) {
    std::string key = std::string(ToString(script)) + (weight == FontWeight::Bold ? "/bold" : "/regular");
    if (script == Script::Cjk) key += '/' + CjkFontconfigLanguage(TextLanguage());
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second;

    std::optional<FontFace> face;
    for (const std::string& family : FamiliesFor(script)) {
        if ((face = FindFamily(family, weight, LanguageFor(script)))) break;
    }
    // Falls back to the Latin families, without a language, unless they were just tried. Such a
    // face may lack the script's glyphs.
    if (!face && FamiliesFor(script) != families_.latin) {
        for (const std::string& family : families_.latin) {
            if ((face = FindFamily(family, weight))) break;
        }
    }
    if (!face) Log::Warning("[FontLibrary]: no installed font for " + std::string(ToString(script)) + " text");
    // Misses are stored too, so a missing font costs one search and one warning per key.
    faces_[key] = face;
    return face;
}

// Positions 0 to 4 are the chain scripts and 5 is the first configured fallback family. An empty
// result can mean a missing font as well as the end, so OpenFallback counts positions itself.
std::optional<FontFace> FontLibrary::FindFallback(std::size_t position, FontWeight weight) {
    const std::size_t scripts = std::size(ChainScripts);
    if (position < scripts) return Find(ChainScripts[position], weight);
    const std::size_t familyIndex = position - scripts;
    if (familyIndex >= families_.fallback.size()) return std::nullopt;
    const std::string key = "fallback/" + families_.fallback[familyIndex] + (weight == FontWeight::Bold ? "/bold" : "/regular");
    if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
    std::optional<FontFace> face = FindFamily(families_.fallback[familyIndex], weight);
    faces_[key] = face;
    return face;
}

// Faces tried and rejected on the way are still opened or resized and moved to the front of open_,
// which can evict others.
std::shared_ptr<TTF_Font> FontLibrary::OpenFallback(char32_t codepoint, int pixelSize, FontWeight weight) {
    if (pixelSize <= 0) return nullptr;
    const std::size_t length = std::size(ChainScripts) + families_.fallback.size();
    for (std::size_t position = 0; position < length; ++position) {
        const std::optional<FontFace> face = FindFallback(position, weight);
        if (!face) continue;
        std::shared_ptr<TTF_Font> font = OpenFace(*face, pixelSize, weight);
        if (font && TTF_GlyphIsProvided32(font.get(), static_cast<Uint32>(codepoint)) != 0) return font;
    }
    return nullptr;
}

std::shared_ptr<TTF_Font> FontLibrary::Open(Script script, int pixelSize, FontWeight weight) {
    const std::optional<FontFace> face = Find(script, weight);
    if (!face || pixelSize <= 0) return nullptr;
    return OpenFace(*face, pixelSize, weight);
}

FontLibrary::FaceState::~FaceState() {
    if (font) TTF_CloseFont(font);
}

// Setting a size discards SDL_ttf's cached glyphs, so an unchanged size returns early. A font
// without a live state is resized on each call.
void FontLibrary::UseSize(TTF_Font* font, int pixelSize) {
    if (!font || pixelSize <= 0) return;
    const auto found = states_.find(font);
    const std::shared_ptr<FaceState> state = found != states_.end() ? found->second.lock() : nullptr;
    if (state && state->pixelSize == pixelSize) return;
    TTF_SetFontSize(font, pixelSize);
    if (state) state->pixelSize = pixelSize;
}

std::shared_ptr<TTF_Font> FontLibrary::OpenFace(const FontFace& faceToOpen, int pixelSize, FontWeight weight) {
    const FontFace* face = &faceToOpen;
    // Bold has its own key because the style is set on the font object; a regular request for the
    // same file must not receive it. Size is left out since UseSize changes it in place.
    const std::string key = face->path + '#' + std::to_string(face->index) + (weight == FontWeight::Bold ? "b" : "");
    if (const auto found = openIndex_.find(key); found != openIndex_.end()) {
        // Splicing moves the node without invalidating the iterator kept in openIndex_.
        open_.splice(open_.begin(), open_, found->second);
        const std::shared_ptr<FaceState>& state = found->second->state;
        UseSize(state->font, pixelSize);
        return std::shared_ptr<TTF_Font>(state, state->font);
    }
    TTF_Font* raw = TTF_OpenFontIndex(face->path.c_str(), pixelSize, face->index);
    if (!raw) {
        Log::Warning("[FontLibrary]: cannot open '" + face->path + "': " + TTF_GetError());
        return nullptr;
    }
    if (weight == FontWeight::Bold && !face->bold) TTF_SetFontStyle(raw, TTF_STYLE_BOLD);
    // Fonts are shared between runs: the text renderer sets script and direction per run.
    TTF_SetFontDirection(raw, TTF_DIRECTION_LTR);
    // Light hinting snaps only vertically: the glyphs keep their shapes at the large sizes
    // a child reads, and FreeType skips most of the full hinter's work on each new size.
    TTF_SetFontHinting(raw, TTF_HINTING_LIGHT);
    auto state = std::make_shared<FaceState>();
    state->font = raw;
    state->pixelSize = pixelSize;
    // Entries of closed faces go first, so states_ does not grow with every face ever opened.
    std::erase_if(states_, [](const auto& entry) { return entry.second.expired(); });
    states_[raw] = state;
    open_.push_front({key, state});
    openIndex_[key] = open_.begin();
    // Drops the least recently used face: with capacity 2, opening A and B, using A, then opening
    // C evicts B. The index entry goes first because its key lives in the list node.
    while (open_.size() > capacity_) {
        openIndex_.erase(open_.back().key);
        open_.pop_back();
    }
    // The handle shares the face's lifetime: it stays open while someone draws with it.
    return std::shared_ptr<TTF_Font>(state, raw);
}

} // namespace Engine
