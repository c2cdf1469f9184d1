#pragma once
// Fonts per script, found through fontconfig by family (never by path), and opened
// with SDL2_ttf per pixel size. SDL2_ttf has no fallback between fonts, so text is
// drawn in runs of one script, each with the face chosen here.
#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Engine/Render/SdlLibraries.h"
#include "Engine/Text/Script.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

enum class FontWeight { Regular, Bold };

// One face of a font file (collections such as Noto Sans CJK hold several).
struct FontFace {
    std::string path;
    int index = 0;
    std::string family;
    bool bold = false;  // the face itself is bold (no synthetic emboldening needed)
};

// Families to try, in order, for each script.
struct FontFamilies {
    std::vector<std::string> latin = {"Andika"};  // also Cyrillic, Greek, Vietnamese
    std::vector<std::string> arabic = {"Noto Sans Arabic", "DejaVu Sans"};
    std::vector<std::string> hebrew = {"Noto Sans Hebrew"};
    std::vector<std::string> cjk = {"Noto Sans CJK SC"};  // face 2 of the collection
};

class FontLibrary {
public:
    // Fonts open at some size past openFontCapacity are closed, the least recently used
    // first (each holds its face's tables and caches).
    explicit FontLibrary(FontFamilies families = {}, std::size_t openFontCapacity = 16);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face for a script: the first installed family of its list, else the first
    // installed Latin family. nullopt when none is installed.
    [[nodiscard]] std::optional<FontFace> Find(Script script, FontWeight weight = FontWeight::Regular);
    // The face fontconfig has for exactly this family; nullopt when it is not installed.
    [[nodiscard]] static std::optional<FontFace> FindFamily(const std::string& family, FontWeight weight,
                                                            const std::string& language = {});

    // The font for a script at a size in pixels; null when no face is found.
    // Held fonts stay valid while their shared pointer lives.
    [[nodiscard]] std::shared_ptr<TTF_Font> Open(Script script, int pixelSize, FontWeight weight = FontWeight::Regular);

private:
    struct OpenFont {
        std::string key;
        std::shared_ptr<TTF_Font> font;
    };
    [[nodiscard]] const std::vector<std::string>& FamiliesFor(Script script) const;

    TtfLibrary ttf_;
    FontFamilies families_;
    std::size_t capacity_;
    std::unordered_map<std::string, std::optional<FontFace>> faces_;
    std::list<OpenFont> open_;  // most recently used first
    std::unordered_map<std::string, std::list<OpenFont>::iterator> openIndex_;
};

} // namespace Engine
