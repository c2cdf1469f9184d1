#pragma once
// A locale of the string tables, named by its code as the platform writes locale
// identifiers: "en", "ru", "pt-BR", "zh-Hans". An empty code is no locale at all.
#include <string>
#include <string_view>

namespace Engine {

class Locale {
  public:
    Locale() = default;
    explicit Locale(std::string code) : code_(std::move(code)) {}

    [[nodiscard]] const std::string& Code() const { return code_; }
    [[nodiscard]] bool IsEmpty() const { return code_.empty(); }
    // The same code when ASCII letter case is ignored ("EN" names "en").
    [[nodiscard]] bool HasCodeIgnoringCase(std::string_view code) const;

    // Same code, letter for letter.
    friend bool operator==(const Locale&, const Locale&) = default;

  private:
    std::string code_;
};

// ASCII lower case: locale codes are ASCII, and a byte-wise rule needs no culture.
[[nodiscard]] std::string ToLowerAscii(std::string_view text);

} // namespace Engine
