#pragma once
// Which font families draw which writing system, from Content/Strings/fonts.json: the
// default font (Latin, Cyrillic and Greek letters, and Vietnamese with its stacked
// marks, which Andika draws), the fonts of Arabic, Hebrew and Thai, the Han face tried
// after the one of the text language (Japanese, Korean, Simplified or Traditional
// Chinese), and the fallbacks for symbols. A missing or broken file, or a family list
// that is missing or empty, keeps the built-in choice with one warning.
#include "Engine/Render/FontLibrary.h"

#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::Localization {

class FontsRegistry {
  public:
    static constexpr const char* Resource = "Strings/fonts";

    // The registry of the content folder.
    [[nodiscard]] static Engine::FontFamilies Load();
    // The registry of a document; `source` names it in warnings.
    [[nodiscard]] static Engine::FontFamilies FromText(std::string_view text, const std::string& source);
};

} // namespace Hollowpine::Multiplication::Localization
