#pragma once
// What the report program is asked to print, read from the JSON the game writes: every
// text already in the player's language (and digits), the heat map's cells with their
// colours, and the fonts to use. The program lays it out and draws; it decides nothing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hollowpine::Tools::Report {

struct HeatCell {
    std::string text;
    std::string colour; // "#rrggbb"; empty for a fact with nothing to show
};

struct ReportDocument {
    std::string language;   // "en", "ar", "zh-Hant": picks the shaping and the CJK forms
    bool rightToLeft = false;
    std::string fonts;      // a font family list, "Andika, Noto Sans Arabic, DejaVu Sans"
    std::string title;
    std::string subtitle;
    std::string date;
    std::vector<std::string> summary;
    std::string heatTitle;
    std::vector<std::string> headers; // the operands 0 to 12 as shown
    std::vector<HeatCell> cells;      // 169, the fact m1 × m2 at m1 × 13 + m2
    std::string legend;
    std::string practiseTitle;
    std::vector<std::string> practise;
    std::string nothingToPractise;
    std::string tablesTitle;
    std::vector<std::string> tables; // one line per table

    // nullopt, with the reason, for a text that is not such a document.
    [[nodiscard]] static std::optional<ReportDocument> FromJson(std::string_view text, std::string* error);
};

} // namespace Hollowpine::Tools::Report
