#pragma once
// The game's colours and type sizes by name, as Content/Art/palette.json writes them
// down; every scene builder reads them from here. A name the palette lacks (or a
// palette that cannot be read) gives ink and the body size, named in one warning, so a
// text stays readable.
#include "Engine/Core/Math.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::UI {

class Palette {
  public:
    static constexpr Engine::Color Ink = Engine::Color::Rgb(0x2B3A55);
    static constexpr float BodySize = 44.0f;
    static constexpr const char* Resource = "Art/palette";

    // The palette of the content folder, read once per content folder.
    [[nodiscard]] static const Palette& Game();
    // A palette from the text of palette.json; `source` names it in messages.
    [[nodiscard]] static Palette FromText(std::string_view text, const std::string& source);

    [[nodiscard]] Engine::Color operator[](std::string_view name) const { return Colour(name); }
    [[nodiscard]] Engine::Color Colour(std::string_view name) const;
    // The colour with another alpha.
    [[nodiscard]] Engine::Color Colour(std::string_view name, float alpha) const {
        return Colour(name).WithAlpha(alpha);
    }
    // A size of the type scale ("task", "title", "button", ...), in canvas pixels.
    [[nodiscard]] float TypeSize(std::string_view name) const;
    [[nodiscard]] bool Has(std::string_view name) const { return colours_.contains(std::string(name)); }
    [[nodiscard]] std::size_t Count() const { return colours_.size(); }

  private:
    void Missing(const std::string& what) const;

    std::string source_;
    std::map<std::string, Engine::Color, std::less<>> colours_;
    std::map<std::string, float, std::less<>> sizes_;
    mutable std::set<std::string> reported_;
};

} // namespace Hollowpine::Multiplication::UI
