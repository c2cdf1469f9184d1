#pragma once
// What the platform knows about a culture, over ICU's data: its names, its
// title-case rules and its string order. Built from a locale code ("de", "zh-Hans",
// "pt-BR"); the empty code is the invariant (root) culture. A code ICU does not know
// still gives a culture: its names are then the code itself.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo {
  public:
    explicit CultureInfo(std::string code);
    [[nodiscard]] static CultureInfo Invariant() { return CultureInfo(std::string()); }

    [[nodiscard]] const std::string& Name() const { return code_; }
    // The name in the culture's own language, as a menu of languages shows it:
    // "Deutsch", "français", "العربية", "简体中文" (dialect names, not "中文（简体）").
    [[nodiscard]] std::string NativeName() const;
    // The name in English: "German", "Chinese (Simplified)", "Portuguese (Brazil)".
    [[nodiscard]] std::string EnglishName() const;
    // The ISO 639-1 language code: "pt" for "pt-BR", "zh" for "zh-Hans".
    [[nodiscard]] std::string TwoLetterIsoLanguageName() const;
    // Each word begins with a capital by this culture's rules ("français" gives
    // "Français"; Turkish dotted i stays dotted).
    [[nodiscard]] std::string ToTitleCase(std::string_view text) const;
    // The culture's order of strings (<0, 0, >0), for sorting what people read.
    [[nodiscard]] int Compare(std::string_view left, std::string_view right) const;

  private:
    struct Collation;
    std::string code_;
    mutable std::shared_ptr<Collation> collation_; // made on the first comparison
};

} // namespace Engine
