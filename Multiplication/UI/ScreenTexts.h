#pragma once
// The sentences the screens show (titles, button labels, story lines), by stable keys,
// from Content/Screens/texts.json, so that no sentence is written into the scene
// builders. A key the file lacks shows as the key itself, named in one warning.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::UI {

class ScreenTexts {
  public:
    static constexpr const char* Resource = "Screens/texts";

    // The texts of the content folder, read once per content folder.
    [[nodiscard]] static const ScreenTexts& Game();
    // Texts from the text of texts.json; `source` names it in messages.
    [[nodiscard]] static ScreenTexts FromText(std::string_view text, const std::string& source);

    [[nodiscard]] std::string Get(std::string_view key) const;
    // The text with {0}, {1}, ... replaced by the arguments in order.
    [[nodiscard]] std::string Format(std::string_view key, std::initializer_list<std::string> arguments) const;
    [[nodiscard]] bool Has(std::string_view key) const { return texts_.contains(std::string(key)); }

  private:
    std::string source_;
    std::map<std::string, std::string, std::less<>> texts_;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace Hollowpine::Multiplication::UI
