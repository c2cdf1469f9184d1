#pragma once
// Fonts per script, found through fontconfig by family (never by path), and opened
// with SDL2_ttf once per face: one open face serves every pixel size (each holds its
// tables, shaping data and caches, which add up over a dozen sizes), so whoever draws
// with a font sets its size first (UseSize). SDL2_ttf has no fallback between fonts, so text is
// drawn in runs of one script, each with the face chosen here; a character that face
// lacks is drawn with the first font of the fallback chain that has it. Han text takes
// the face of the text language: the same character is written differently in
// Simplified and Traditional Chinese, Japanese and Korean.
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
    std::vector<std::string> thai = {"Noto Sans Thai"};
    // Tried after the family of the text language (see FontLibrary::CjkFamilyFor).
    std::vector<std::string> cjk = {"Noto Sans CJK SC"};
    // Last in the fallback chain, for symbols no script font carries.
    std::vector<std::string> fallback = {"DejaVu Sans"};
};

class FontLibrary {
public:
    // Faces open past openFontCapacity are closed, the least recently used first.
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

    // The font for a script, set to a size in pixels; null when no face is found.
    // Held fonts stay valid while their shared pointer lives; another Open of the same
    // face at another size changes theirs, hence UseSize before drawing.
    [[nodiscard]] std::shared_ptr<TTF_Font> Open(Script script, int pixelSize, FontWeight weight = FontWeight::Regular);
    // The first font of the chain (Latin, Arabic, Hebrew, Thai, Han, then the fallback
    // families) that has a glyph for the character; null when none has.
    [[nodiscard]] std::shared_ptr<TTF_Font> OpenFallback(char32_t codepoint, int pixelSize,
                                                         FontWeight weight = FontWeight::Regular);

    // Sets a font opened here to a size in pixels, unless it has it already (a change
    // empties the font's glyph cache).
    void UseSize(TTF_Font* font, int pixelSize);
    // Faces open now (each serving every size).
    [[nodiscard]] std::size_t OpenFaces() const { return open_.size(); }

    // The language text is shown in, as a BCP 47 tag ("ja", "zh-Hant", "ko"); it picks the
    // Han face. Set once by whoever selects the locale; empty means Simplified Chinese.
    static void SetTextLanguage(std::string language);
    [[nodiscard]] static const std::string& TextLanguage();
    // "Noto Sans CJK SC/TC/JP/KR" for the language, and the fontconfig language matching it.
    [[nodiscard]] static std::string CjkFamilyFor(const std::string& language);
    [[nodiscard]] static std::string CjkFontconfigLanguage(const std::string& language);

private:
    // An open face and the size it is set to, closed when its last holder lets go.
    struct FaceState {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        ~FaceState();
    };
    struct OpenFont {
        std::string key;
        std::shared_ptr<FaceState> state;
    };
    [[nodiscard]] std::vector<std::string> FamiliesFor(Script script) const;
    [[nodiscard]] std::optional<FontFace> FindFallback(std::size_t position, FontWeight weight);
    [[nodiscard]] std::shared_ptr<TTF_Font> OpenFace(const FontFace& face, int pixelSize, FontWeight weight);

    TtfLibrary ttf_;
    FontFamilies families_;
    std::size_t capacity_;
    std::unordered_map<std::string, std::optional<FontFace>> faces_;
    std::list<OpenFont> open_;  // most recently used first
    std::unordered_map<std::string, std::list<OpenFont>::iterator> openIndex_;
    // Every font handed out, to find its size (also those closed here but still held).
    std::unordered_map<const TTF_Font*, std::weak_ptr<FaceState>> states_;
};

} // namespace Engine
